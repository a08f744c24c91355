/*
 * Resolves a rectangle's geometry on demand by walking up the node tree, with nothing cached.
 * Rect() asks ParentSize(), which recurses through the parent rectangles until a canvas or the
 * screen gives a fixed size, and AreaFor() then applies anchors and pivot. Changing a field
 * therefore shows in the next call, for descendants too.
 */
#include "platform/ui/UIRect.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"

namespace engine {

UIRect* UIRect::ParentRect() const {
    const Node* node = GetNode();
    if (!node) return nullptr;
    for (const Node* n = node->Parent(); n; n = n->Parent()) {
        // Tested before UIRect so that a UIRect on the canvas node itself is never a parent;
        // ParentSize() then takes the canvas size.
        if (n->GetComponent<Canvas>()) return nullptr;
        if (UIRect* r = n->GetComponent<UIRect>()) return r;
    }
    return nullptr;
}

Vec2 UIRect::ParentSize() const {
    if (const UIRect* parent = ParentRect()) {
        const UIRectArea area = parent->Rect();
        return {area.width, area.height};
    }
    const Node* node = GetNode();
    if (!node) return {0.0f, 0.0f};
    for (const Node* n = node->Parent(); n; n = n->Parent()) {
        if (const Canvas* canvas = n->GetComponent<Canvas>()) return canvas->CurrentSize();
    }
    // Not under a canvas: the screen itself, one unit per pixel.
    const ScreenSize& screen = GetEngine().Screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

UIRectArea UIRect::AreaFor(Vec2 parentSize) const {
    // Parent 800x600, anchors 0..1, sizeDelta (-20, -20), centred pivot: size 780x580, lower-left
    // corner (-390, -290).
    const Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UIRectArea UIRect::Rect() const { return AreaFor(ParentSize()); }

Vec2 UIRect::Size() const {
    const UIRectArea area = Rect();
    return {area.width, area.height};
}

void UIRect::SetFill() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void UIRect::SetAnchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace engine
