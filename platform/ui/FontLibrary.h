#pragma once
// Opens the UI fonts (DejaVu Sans regular and bold, shipped in content/fonts/ with their licence)
// at the pixel sizes asked for and rasterises text with them (SDL2_ttf, blended: anti-aliased
// white glyphs whose alpha is their coverage, to be tinted when drawn).
// A font file is read once, through the ContentLocator, and every size opens over those bytes.
// A font file that is missing logs one error naming the path, and text in that font is then not
// drawn; a missing bold font falls back to the regular one.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/Text.h"

namespace engine {

// A ring drawn around each glyph, in pixels, and its colour (straight alpha).
struct TextOutline {
    int pixels = 0;  // 0: none
    Rgba colour{0.0f, 0.0f, 0.0f, 1.0f};
};

// RGBA pixels of rasterised text, rows from the top.
struct TextRaster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class FontLibrary {
public:
    // Content paths (see ContentLocator).
    static constexpr const char* kRegularPath = "fonts/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "fonts/DejaVuSans-Bold.ttf";

    explicit FontLibrary(std::string regularPath = kRegularPath, std::string boldPath = kBoldPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Rasterises UTF-8 text at `pixelSize` (the font's point size at 72 dpi, i.e. pixels).
    // Empty text gives an empty raster and true; false when no font can be opened.
    // With an outline, single-line text gets the white glyphs over the outline colour, the raster
    // growing by outline.pixels on every side; text with line breaks is rasterised without it.
    bool Rasterise(const std::string& text, int pixelSize, bool bold, TextAlign align, TextRaster& out,
                   const TextOutline& outline = {});

    // Closes every font and forgets the files' bytes (low memory); they are read and opened
    // again when text is next rasterised.
    void Release();

    const std::string& RegularPath() const { return regularPath_; }
    const std::string& BoldPath() const { return boldPath_; }

private:
    struct FontCloser {
        void operator()(void* font) const;
    };
    using FontHandle = std::unique_ptr<void, FontCloser>;

    void* Font(bool bold, int pixelSize, int outlinePixels = 0);
    void* Open(const std::string& path, int pixelSize);
    // The text in white on a transparent raster, as SDL_ttf blends it; nullptr after a logged error.
    static void* RenderWhite(void* font, const std::string& text, TextAlign align);
    // Copies an SDL surface (any format) into `out` as RGBA rows; false after a logged error.
    static bool CopyPixels(void* surface, TextRaster& out);
    // The font file's bytes, read on first use; nullptr when it cannot be read (logged once).
    const std::string* Bytes(const std::string& path);

    std::string regularPath_;
    std::string boldPath_;
    bool ttfReady_ = false;
    std::map<std::string, std::string> bytes_;  // per font path; outlives every font opened over it
    std::map<std::tuple<bool, int, int>, FontHandle> fonts_;  // (bold, pixel size, outline pixels)
    std::map<std::string, bool> reported_;  // paths whose failure was logged
};

}  // namespace engine
