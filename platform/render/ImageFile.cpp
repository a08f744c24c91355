/*
 * Turns encoded image files into tightly packed RGBA8 pixels and back, with SDL surfaces as the
 * step between. Loading reads the whole file, decodes it, converts it to one pixel format and
 * copies it out row by row. Saving checks the sizes, wraps the pixels in a surface, encodes them
 * into memory and hands the bytes to an atomic file write. Failures on both paths go through one
 * helper.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/ContentLocator.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace engine {

namespace {

// The message is logged even when the caller passes no `error`.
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
    // The stream reads straight from `bytes`, which must outlive the decoding. The final 1 has
    // SDL_image close the stream.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!loaded) {
        Fail(error, "cannot read image " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, so the rows can be copied
    // as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the decoded one is released before the result is
    // checked, covering both outcomes.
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
    // A surface may pad its rows: at 3 pixels wide a packed row is 12 bytes while the pitch can be
    // larger. Source rows therefore step by pitch and target rows by this size.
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

namespace {

// An SDL stream that appends what is written to a byte buffer, so that the PNG is made in memory
// and written to its file in one checked step.
SDL_RWops* MemoryWriter(std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the address is kept, so the vector must outlive the stream.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        // Only asking where the end is makes sense for a stream that only grows.
        const auto end = static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
        return offset == 0 && whence != RW_SEEK_SET ? end : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + size * count);
        // SDL expects the number of objects, not bytes: 3 objects of 4 bytes append 12 bytes and
        // return 3.
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

bool ImageFile::SavePng(const std::string& path, const ImageRgba& image, std::string* error) {
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    // A negative side can make `expected` meaningless, so the signs are tested before the sizes
    // are compared.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        Fail(error, "cannot write " + path + ": the image is empty or its size does not match its pixels");
        return false;
    }
    // The surface borrows the pixels without copying, so freeing it leaves the image intact. The
    // cast is needed because SDL takes a non-const pointer; encoding only reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Fail(error, "cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    std::vector<std::uint8_t> png;
    SDL_RWops* stream = MemoryWriter(png);
    // The final 1 closes the stream, which frees it. A stream that could not be made takes the
    // same failure path as a failed encoding.
    const int rc = stream ? IMG_SavePNG_RW(surface, stream, 1) : -1;
    SDL_FreeSurface(surface);
    if (rc != 0 || png.empty()) {
        Fail(error, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    // Only a regular file or a new path is replaced, and a write that fails (a full disk) says so.
    std::string why;
    if (!WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), 0666, why)) {
        Fail(error, why);
        return false;
    }
    return true;
}

// Swaps rows from both ends toward the middle: with 5 rows, 0 and 4, then 1 and 3, while row 2
// stays. The pixels must match width and height.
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
