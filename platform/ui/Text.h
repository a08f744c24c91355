#pragma once
// A UI text label drawn with the DejaVu Sans fonts, laid out inside its UIRect.
// The label is rasterised again only when its text, size, boldness or alignment changes; its
// colour tints the rasterised glyphs when drawn, so colour and alpha changes cost no raster.
// The glyphs are rasterised at the label's size in screen pixels (fontSize x the canvas scale x
// the label's own scale when that enlarges it), so text stays crisp at any screen size and while
// it is scaled up. A text with '\n' breaks into lines aligned by `align`; the block of lines is
// centred vertically in the rectangle.
// An outline (outlineWidth > 0) rings single-line glyphs in outlineColor, rasterised with them, so
// the label reads on any background; the label's colour tints the outline too (a dark outline
// stays dark under a light label). Text with line breaks is drawn without it.

#include <cstdint>
#include <string>

#include "platform/ui/Drawable.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Drawable {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        ++revision_;
    }
    // Grows on every change of the text (not on setting the same text again).
    std::uint64_t Revision() const { return revision_; }

    float fontSize = 48.0f;  // canvas units
    bool bold = false;
    TextAlign align = TextAlign::Center;
    float outlineWidth = 0.0f;  // canvas units around each glyph; 0: no outline
    Rgba outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

private:
    std::string text_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
