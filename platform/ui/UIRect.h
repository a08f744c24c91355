#pragma once
// A UI rectangle on a node under a Canvas. Its placement inside the parent rectangle comes from
// anchors (fractions of the parent's size), a pivot (fraction of its own size), the anchored
// position (the pivot relative to the anchor point) and the size delta (its size beyond the
// distance between its anchors). The node's local scale and z rotation apply about the pivot.
// Units are canvas units (the reference resolution scaled to the screen).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct UIRectArea {
    float x = 0.0f;  // left edge, relative to the pivot
    float y = 0.0f;  // bottom edge, relative to the pivot
    float width = 0.0f;
    float height = 0.0f;
};

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in its own local coordinates (origin at the pivot), from the parent's size now.
    UIRectArea Rect() const;
    // The rectangle for a parent of that size (what Rect() uses; layout passes call it directly).
    UIRectArea AreaFor(Vec2 parentSize) const;
    // Width and height of Rect().
    Vec2 Size() const;
    // Size of the parent rectangle (the canvas size for a top-level rectangle).
    Vec2 ParentSize() const;
    // The nearest UIRect above this one, or nullptr under the canvas.
    UIRect* ParentRect() const;

    // Stretches to fill the parent (anchors 0..1, no size delta, centred pivot).
    void SetFill();
    // Fixed size at an anchor point of the parent.
    void SetAnchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
};

}  // namespace engine
