/*
 * Flattens the node trees under the root canvases into one array of laid-out elements and answers
 * pointer hits from it. Build filters and sorts the canvases, then Visit walks each tree and hands
 * the accumulated transform, area, alpha and ray flags down in a Context. HitTest reads the same
 * array from the back, so drawing and hit-testing agree on what lies on top. Its results are
 * indices into the last built list and lose their meaning at the next Build.
 */
#include "platform/ui/UIElementList.h"

#include <algorithm>

#include "platform/core/AlphaGroup.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawable.h"

namespace engine {

void UIElementList::Build(const std::vector<Canvas*>& canvases, Vec2 screenSize) {
    elements_.clear();
    roots_.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) continue;
        if (UIGeometry::RootCanvasOf(*canvas->GetNode()) != canvas) continue;
        roots_.push_back(canvas);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no temporary buffer (a frame
    // allocates nothing); there are only a few canvases.
    for (std::size_t i = 1; i < roots_.size(); ++i) {
        // The strict comparison keeps ties in the given order: sorting orders 1, 0, 1 become 0, 1,
        // 1 with the two 1s not swapped.
        for (std::size_t j = i; j > 0 && roots_[j - 1]->sortingOrder > roots_[j]->sortingOrder; --j) {
            std::swap(roots_[j - 1], roots_[j]);
        }
    }
    for (Canvas* canvas : roots_) {
        const Vec2 canvasSize = canvas->CanvasSize(screenSize);
        Context context{canvas, UIMatrix(1.0f), UIGeometry::CanvasArea(canvasSize), canvasSize,
                        canvas->ScaleFactor(screenSize), 1.0f, true, true};
        Visit(*canvas->GetNode(), context);
    }
}

// The context is taken by value, so what a node adds reaches its own subtree but not its siblings.
void UIElementList::Visit(Node& node, Context context) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
    Drawable* drawable = nullptr;
    for (const auto& component : node.Components()) {
        if (component->IsDestroying() || !component->Enabled()) continue;
        Component* c = component.get();
        if (auto* group = dynamic_cast<AlphaGroup*>(c)) {
            context.alpha *= group->alpha;
            context.blocks = context.blocks && group->blocksPointerRays;
            context.interactable = context.interactable && group->interactable;
        } else if (auto* rect = dynamic_cast<UIRect*>(c)) {
            // The transform needs the parent's area, so it is computed before the next line
            // replaces that area with this rectangle's own.
            context.toCanvas = context.toCanvas * UIGeometry::LocalToParent(*rect, context.area);
            context.area = rect->AreaFor({context.area.width, context.area.height});
        } else if (auto* d = dynamic_cast<Drawable*>(c); d && !drawable) {
            drawable = d;
        }
    }
    // The element is filled in after the component loop, so a group or rectangle listed behind the
    // drawable on the same node still applies to it.
    if (drawable) {
        UIElement e;
        e.drawable = drawable;
        e.node = &node;
        e.canvas = context.canvas;
        e.localToCanvas = context.toCanvas;
        e.area = context.area;
        e.canvasSize = context.canvasSize;
        e.scaleFactor = context.scale;
        e.alpha = context.alpha;
        e.blocksRays = context.blocks;
        e.interactable = context.interactable;
        elements_.push_back(e);
    }
    for (Node* child : node.Children()) Visit(*child, context);
}

int UIElementList::HitTest(Vec2 screenPoint) const {
    // Draw order runs from bottom to top, so the first match from the end is the top-most one.
    for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
        const UIElement& e = elements_[static_cast<std::size_t>(i)];
        if (!e.drawable->raycastTarget || !e.blocksRays) continue;
        Vec2 local;
        if (!UIGeometry::ScreenToLocal(e.localToCanvas, e.canvas, e.canvasSize, e.scaleFactor, e.canvas->camera,
                                       screenPoint, local)) {
            continue;
        }
        if (UIGeometry::Contains(e.area, local)) return i;
    }
    return -1;
}

}  // namespace engine
