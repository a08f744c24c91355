/*
 * Turns the pointer state of each frame into down, up, click and drag calls on components. Press
 * finds the element under the pointer and stores the handlers for the whole gesture; Move and
 * Release then work from those stored references, wherever the pointer goes. A drag that starts on
 * a different node from the press takes the gesture over and cancels the click. Release ends with
 * Reset, so no handler is carried into the next press.
 */
#include "platform/ui/UIPointerRouter.h"

#include <glm/geometric.hpp>

#include "platform/core/Node.h"
#include "platform/ui/UIElementList.h"

namespace engine {

// Searches from the hit node up to the root, so a label inside a button finds the button's
// handler. The nearest match wins, and a null node gives nullptr.
template <class H>
Component* UIPointerRouter::FindHandler(Node* node) {
    for (Node* n = node; n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            if (dynamic_cast<H*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

namespace {

// Resolves a stored handler just before it is called, since earlier callbacks may have destroyed
// it. Whether it is still enabled is not checked here.
template <class H>
H* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (!c || c->IsDestroying()) return nullptr;
    return dynamic_cast<H*>(c);
}

// The component of type H on the same node as `owner`, for the begin / end of a drag.
template <class H>
H* OnSameNode(const Ref<Component>& owner) {
    Component* c = owner.Get();
    if (!c || !c->GetNode()) return nullptr;
    for (const auto& other : c->GetNode()->Components()) {
        if (other->IsDestroying() || !other->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(other.get())) return h;
    }
    return nullptr;
}

Node* HitNode(const UIElementList& elements, Vec2 position) {
    const int hit = elements.HitTest(position);
    return hit < 0 ? nullptr : elements.Elements()[static_cast<std::size_t>(hit)].node;
}

}  // namespace

// delta is the movement found by the latest Move, or zero during a press.
PointerEvent UIPointerRouter::MakeEvent(Vec2 position) const {
    PointerEvent e;
    e.position = position;
    e.pressPosition = pressPosition_;
    e.delta = delta_;
    return e;
}

void UIPointerRouter::Process(const InputState& input, const UIElementList& elements) {
    const Vec2 position = input.pointerPosition;
    // The order lets a press and a release in the same frame run as a full gesture: down, move,
    // then up and click.
    if (input.pointerDown) Press(position, elements);
    if (pressed_ && (input.pointerHeld || input.pointerUp)) Move(position);
    if (pressed_ && input.pointerUp) Release(position, elements);
}

void UIPointerRouter::Reset() {
    pressed_ = false;
    dragging_ = false;
    clickEligible_ = false;
    pressOverUI_ = false;
    downHandler_.Reset();
    upHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();
}

void UIPointerRouter::Press(Vec2 position, const UIElementList& elements) {
    Reset();
    pressed_ = true;
    pressPosition_ = position;
    lastPosition_ = position;
    delta_ = Vec2(0.0f);
    Node* hit = HitNode(elements, position);
    pressOverUI_ = hit != nullptr;
    // Each kind is looked up on its own, so one press can give a button the click and a scrolling
    // parent the drag.
    downHandler_ = FindHandler<PointerDownHandler>(hit);
    upHandler_ = FindHandler<PointerUpHandler>(hit);
    clickHandler_ = FindHandler<PointerClickHandler>(hit);
    dragHandler_ = FindHandler<DragHandler>(hit);
    clickEligible_ = clickHandler_.Get() != nullptr;
    if (auto* h = As<PointerDownHandler>(downHandler_)) h->OnPointerDown(MakeEvent(position));
}

void UIPointerRouter::Move(Vec2 position) {
    delta_ = position - lastPosition_;
    const bool moved = delta_ != Vec2(0.0f);
    lastPosition_ = position;
    // The distance is measured from the press point, not from the last frame: with a threshold of
    // 10 pixels and steps of 4 in one direction, the drag begins at the third step, at 12.
    if (!dragging_ && dragHandler_ && glm::distance(position, pressPosition_) >= dragThresholdPixels) {
        dragging_ = true;
        if (auto* h = OnSameNode<BeginDragHandler>(dragHandler_)) h->OnBeginDrag(MakeEvent(position));
        // OnBeginDrag may have destroyed components, so the references are tested again before
        // their nodes are read.
        const Node* dragNode = dragHandler_ ? dragHandler_->GetNode() : nullptr;
        const Node* pressNode = downHandler_ ? downHandler_->GetNode()
                                             : (clickHandler_ ? clickHandler_->GetNode() : nullptr);
        // On the same node, press and drag belong together: the up call waits for the release, and
        // a click is still possible.
        const bool sameAsPressed = dragNode == pressNode;
        if (!sameAsPressed) {
            // Another component took the gesture: the press ends here and cannot click.
            if (auto* up = As<PointerUpHandler>(upHandler_)) up->OnPointerUp(MakeEvent(position));
            upHandler_.Reset();
            downHandler_.Reset();
            clickEligible_ = false;
        }
        // The first OnDrag follows in the same frame as the begin call; its delta covers the last
        // step, not the whole way from the press.
        if (auto* h = As<DragHandler>(dragHandler_)) h->OnDrag(MakeEvent(position));
        return;
    }
    // A held pointer that does not move sends no OnDrag.
    if (dragging_ && moved) {
        if (auto* h = As<DragHandler>(dragHandler_)) h->OnDrag(MakeEvent(position));
    }
}

void UIPointerRouter::Release(Vec2 position, const UIElementList& elements) {
    const PointerEvent e = MakeEvent(position);
    if (auto* h = As<PointerUpHandler>(upHandler_)) h->OnPointerUp(e);
    if (clickEligible_ && clickHandler_) {
        // A click needs the release point to lead to the same component, not the same element:
        // pressing a button's label and releasing on its background still clicks.
        Component* now = FindHandler<PointerClickHandler>(HitNode(elements, position));
        if (now == clickHandler_.Get()) {
            if (auto* h = As<PointerClickHandler>(clickHandler_)) h->OnPointerClick(e);
        }
    }
    // The drag ends after the up and click calls, and before Reset drops the reference it needs.
    if (dragging_) {
        if (auto* h = OnSameNode<EndDragHandler>(dragHandler_)) h->OnEndDrag(e);
    }
    Reset();
}

// The template's body is in this source file, so other files can link only against the handler
// types instantiated here; a new type needs its own line.
template Component* UIPointerRouter::FindHandler<PointerDownHandler>(Node*);
template Component* UIPointerRouter::FindHandler<PointerUpHandler>(Node*);
template Component* UIPointerRouter::FindHandler<PointerClickHandler>(Node*);
template Component* UIPointerRouter::FindHandler<BeginDragHandler>(Node*);
template Component* UIPointerRouter::FindHandler<DragHandler>(Node*);
template Component* UIPointerRouter::FindHandler<EndDragHandler>(Node*);

}  // namespace engine
