/*
 * Turns text into RGBA pixels through SDL_ttf, over two caches: font files kept as bytes, and open
 * faces keyed by boldness, size and outline. Rasterise takes a face from Font, which on a miss
 * opens one over the cached bytes; RenderWhite then draws the text and CopyPixels moves the result
 * into the caller's raster. An outline repeats those steps with a second face and blends the two
 * rasters. If SDL_ttf did not start, Font gives null and Rasterise returns false.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <cmath>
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
    // The faces must also be closed while SDL_ttf is still running, so this comes ahead of
    // TTF_Quit.
    fonts_.clear();  // before bytes_, which the fonts read from
    if (ttfReady_) TTF_Quit();  // reference counted by SDL_ttf
}

const std::string* FontLibrary::Bytes(const std::string& path) {
    if (auto it = bytes_.find(path); it != bytes_.end()) return &it->second;
    std::optional<std::string> bytes = ContentLocator().Read(path);
    if (!bytes || bytes->empty()) {
        // A failed read is not cached, so the next request tries the file again; reported_ keeps
        // the log to one line per path, shared with the failures in Open.
        if (!reported_[path]) {
            reported_[path] = true;
            const bool inContent = !path.empty() && path.front() != '/';
            Log::Error("[UISystem] Font file missing or unreadable: " + (inContent ? "content/" + path : path) +
                       (inContent ? " (content folder: " + ContentLocator::DescribeRoot() + ")" : std::string()));
        }
        return nullptr;
    }
    return &bytes_.emplace(path, std::move(*bytes)).first->second;
}

void* FontLibrary::Open(const std::string& path, int pixelSize) {
    const std::string* bytes = Bytes(path);
    if (!bytes) return nullptr;
    // SDL_RWFromConstMem points at the bytes without copying them, so the entry in bytes_ has to
    // outlive the font.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;  // closes rw in every case
    if (!font && !reported_[path]) {
        reported_[path] = true;
        Log::Error("[UISystem] Cannot open font " + path + ": " + TTF_GetError());
    }
    return font;
}

void FontLibrary::Release() {
    fonts_.clear();  // first: each font reads from its file's bytes
    bytes_.clear();
}

void* FontLibrary::Font(bool bold, int pixelSize, int outlinePixels) {
    if (!ttfReady_) return nullptr;
    // An outlined face is a handle of its own: changing a handle's outline drops its glyph cache.
    const auto key = std::make_tuple(bold, pixelSize, outlinePixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // The whole cache goes at once: with 48 faces open, a request for a new key closes every
    // handle given out before. A caller must finish with one handle before asking for another, as
    // Rasterise does by drawing the fill before it requests the outlined face.
    if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
    void* font = Open(bold ? boldPath_ : regularPath_, pixelSize);
    // The regular face is stored under its own key, not the bold one, so a later bold request
    // tries the bold file again before falling back.
    if (!font && bold) return Font(false, pixelSize, outlinePixels);
    if (!font) return nullptr;
    if (outlinePixels > 0) TTF_SetFontOutline(static_cast<TTF_Font*>(font), outlinePixels);
    fonts_.emplace(key, FontHandle(font));
    return font;
}

void* FontLibrary::RenderWhite(void* handle, const std::string& text, TextAlign align) {
    auto* font = static_cast<TTF_Font*>(handle);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    // The plain renderer does not break lines, so text with a newline takes the wrapped one; its
    // wrap length of 0 breaks at newlines only.
    if (text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!surface) Log::Error(std::string("[UISystem] Cannot rasterise text \"") + text + "\": " + TTF_GetError());
    return surface;
}

// Takes ownership of the surface and frees it on success and failure alike, so the caller must not
// touch it afterwards. RGBA32 fixes the byte order as red, green, blue, alpha on any platform,
// which is why the blend in Rasterise finds alpha at index 3.
bool FontLibrary::CopyPixels(void* from, TextRaster& out) {
    auto* surface = static_cast<SDL_Surface*>(from);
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
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while the raster
    // is tightly packed.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool FontLibrary::Rasterise(const std::string& text, int pixelSize, bool bold, TextAlign align, TextRaster& out,
                            const TextOutline& outline) {
    out = TextRaster{};
    void* font = Font(bold, pixelSize);
    if (!font) return false;
    // Checked after the font, so an empty text succeeds with a blank raster only when a face could
    // be opened.
    if (text.empty()) return true;
    void* fill = RenderWhite(font, text, align);
    if (!fill || !CopyPixels(fill, out)) return false;

    // A text with line breaks keeps its plain glyphs and gets no ring.
    const bool outlined = outline.pixels > 0 && text.find('\n') == std::string::npos;
    void* ringFont = outlined ? Font(bold, pixelSize, outline.pixels) : nullptr;
    void* ring = ringFont ? RenderWhite(ringFont, text, align) : nullptr;
    TextRaster under;
    // A ring that cannot be made is no failure: the plain glyphs are already in out.
    if (!ring || !CopyPixels(ring, under)) return true;  // the glyphs alone

    // SDL_ttf's outlined glyphs are the plain ones grown by the outline on every side: the plain
    // raster goes over the ring, `outline.pixels` in from its top-left corner, white over colour.
    const float ringRgb[3] = {outline.colour.r * 255.0f, outline.colour.g * 255.0f, outline.colour.b * 255.0f};
    const float ringAlpha = outline.colour.a;
    const int offset = outline.pixels;
    for (int y = 0; y < under.height; ++y) {
        for (int x = 0; x < under.width; ++x) {
            std::uint8_t* px = &under.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(under.width) +
                                            static_cast<std::size_t>(x)) * 4u];
            const float ao = static_cast<float>(px[3]) / 255.0f * ringAlpha;
            // Maps a ring pixel to the fill: with an outline of 2, ring pixel (2, 2) falls on fill
            // pixel (0, 0), while (1, 5) gives fx = -1, outside the fill, and shows the ring
            // alone.
            const int fx = x - offset, fy = y - offset;
            float af = 0.0f;
            if (fx >= 0 && fy >= 0 && fx < out.width && fy < out.height) {
                af = static_cast<float>(out.rgba[(static_cast<std::size_t>(fy) * static_cast<std::size_t>(out.width) +
                                                  static_cast<std::size_t>(fx)) * 4u + 3u]) / 255.0f;
            }
            // Fill over ring: a fill alpha of 0.5 on an opaque black ring gives a = 1 and a colour
            // of (255 * 0.5 + 0) / 1 = 127.5, stored as 128.
            const float a = af + ao * (1.0f - af);
            for (int c = 0; c < 3; ++c) {
                // Dividing by a stores straight, not premultiplied, colour; a fully transparent
                // pixel becomes white, which avoids dividing by zero.
                const float value = a > 0.0f ? (255.0f * af + ringRgb[c] * ao * (1.0f - af)) / a : 255.0f;
                px[c] = static_cast<std::uint8_t>(std::lround(value));
            }
            px[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    // The caller receives the ring's larger raster, so an outlined text has different dimensions
    // from the same text without an outline.
    out = std::move(under);
    return true;
}

}  // namespace engine
