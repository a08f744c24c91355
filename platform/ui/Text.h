#pragma once
// A UI text label drawn with the DejaVu Sans fonts, laid out inside its UIRect.
// The label is rasterised again only when its text, size, boldness or colour changes.

#include <string>

#include "platform/ui/Drawable.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Drawable {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 48.0f;  // canvas units
    bool bold = false;
    TextAlign align = TextAlign::Center;

private:
    std::string text_;
};

}  // namespace engine
