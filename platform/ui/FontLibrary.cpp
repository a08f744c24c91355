#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstring>

#include "platform/core/ContentLocator.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// Sizes kept open at once; a label size tween could otherwise open a font per frame size.
constexpr std::size_t kMaxOpenFonts = 48;
}  // namespace

void FontLibrary::FontCloser::operator()(void* font) const {
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("[UISystem] SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
}

FontLibrary::~FontLibrary() {
    fonts_.clear();  // before bytes_, which the fonts read from
    if (ttfReady_) TTF_Quit();  // reference counted by SDL_ttf
}

const std::string* FontLibrary::Bytes(const std::string& path) {
    if (auto it = bytes_.find(path); it != bytes_.end()) return &it->second;
    std::optional<std::string> bytes = ContentLocator().Read(path);
    if (!bytes || bytes->empty()) {
        if (!reported_[path]) {
            reported_[path] = true;
            Log::Error("[UISystem] Font file missing: " + path + " (it is installed by the Debian package " +
                       kFontPackage + "; run scripts/setup.sh)");
        }
        return nullptr;
    }
    return &bytes_.emplace(path, std::move(*bytes)).first->second;
}

void* FontLibrary::Open(const std::string& path, int pixelSize) {
    const std::string* bytes = Bytes(path);
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;  // closes rw in every case
    if (!font && !reported_[path]) {
        reported_[path] = true;
        Log::Error("[UISystem] Cannot open font " + path + ": " + TTF_GetError());
    }
    return font;
}

void* FontLibrary::Font(bool bold, int pixelSize) {
    if (!ttfReady_) return nullptr;
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
    void* font = Open(bold ? boldPath_ : regularPath_, pixelSize);
    if (!font && bold) return Font(false, pixelSize);
    if (!font) return nullptr;
    fonts_.emplace(key, FontHandle(font));
    return font;
}

bool FontLibrary::Rasterise(const std::string& text, int pixelSize, bool bold, TextAlign align, TextRaster& out) {
    out = TextRaster{};
    auto* font = static_cast<TTF_Font*>(Font(bold, pixelSize));
    if (!font) return false;
    if (text.empty()) return true;

    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!surface) {
        Log::Error(std::string("[UISystem] Cannot rasterise text \"") + text + "\": " + TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        Log::Error(std::string("[UISystem] Cannot convert rasterised text: ") + SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4u);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4u;
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
