#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/core/ContentLocator.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

void Fail(std::string* error, const std::string& message) {
    Log::Error(message);
    if (error) *error = message;
}

}  // namespace

std::optional<ImageRgba> ImageFile::Load(const std::string& path, std::string* error) {
    const std::optional<std::string> bytes = ContentLocator().Read(path);
    if (!bytes) {
        Fail(error, "missing asset file: " + path);
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!loaded) {
        Fail(error, "cannot read image " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Fail(error, "cannot convert image " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    ImageRgba image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool ImageFile::SavePng(const std::string& path, const ImageRgba& image, std::string* error) {
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        Fail(error, "cannot write " + path + ": the image is empty or its size does not match its pixels");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Fail(error, "cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Fail(error, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void ImageFile::FlipRows(ImageRgba& image) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    if (row == 0) return;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
    }
}

}  // namespace engine
