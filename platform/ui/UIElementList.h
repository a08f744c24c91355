#pragma once
// Lays out every active canvas of a scene and lists its visible elements in draw order: canvases
// by sortingOrder (ties in hierarchy order), then depth first through each canvas's nodes, a
// parent before its children. The last element is drawn on top. Canvases under another canvas
// are drawn as part of it. Inactive nodes and disabled drawables or canvases are left out;
// alpha groups that are disabled count as absent.

#include <vector>

#include "platform/ui/UIElement.h"

namespace engine {

class UIElementList {
public:
    // Rebuilds the list from the current state of the UI trees under `canvases` (the enabled
    // canvases; nested ones are drawn with their root canvas); `screenSize` in pixels. Canvases
    // draw by sortingOrder, then in the order given.
    void Build(const std::vector<Canvas*>& canvases, Vec2 screenSize);

    const std::vector<UIElement>& Elements() const { return elements_; }
    // Index of the top-most element under a screen point that takes pointer rays (its drawable
    // is a raycast target and its alpha groups block rays), or -1.
    int HitTest(Vec2 screenPoint) const;

private:
    struct Context {
        const Canvas* canvas;
        UIMatrix toCanvas;
        UIRectArea area;
        Vec2 canvasSize;
        float scale;
        float alpha;
        bool blocks;
        bool interactable;
    };
    void Visit(Node& node, Context context);

    std::vector<UIElement> elements_;
    std::vector<Canvas*> roots_;  // scratch, kept to avoid allocating every frame
};

}  // namespace engine
