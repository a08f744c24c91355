#pragma once
// A visible UI element with a colour (an image or a text label).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Drawable : public Component {
public:
    Rgba color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether pointer rays stop at this element (when its alpha groups let them).
    bool raycastTarget = true;

    const Rgba& GetColor() const { return color; }
    void SetColor(const Rgba& c) { color = c; }
};

}  // namespace engine
