#pragma once
// Turns the primary pointer of each frame into UI events, like a typical UI event system.
//
// The element under the pointer is the top-most one that takes rays (UIElementList::HitTest).
// For each event the handler is the first active, enabled component implementing that event's
// interface on the hit element's node or its nearest ancestor that has one.
//  - down: OnPointerDown to the down handler of the element pressed;
//  - moving dragThresholdPixels or more from the press starts a drag on the element where the
//    pointer went down: OnBeginDrag, then OnDrag on every frame the pointer moves; the drag stays
//    with that element wherever the pointer goes; a drag taken by another component than the
//    one pressed releases the press (OnPointerUp) and cancels the click;
//  - up: OnPointerUp to the down element's up handler, OnPointerClick when the click handler
//    under the pointer now is the one found at the press, then OnEndDrag if a drag runs.
// A press whose handler has been destroyed meanwhile is simply not told.

#include "platform/core/InputState.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Component;
class Node;
class UIElementList;

class UIPointerRouter {
public:
    float dragThresholdPixels = 10.0f;

    // Routes this frame's pointer edges and movement; `elements` is the current layout.
    void Process(const InputState& input, const UIElementList& elements);
    // Forgets a press in progress without sending anything (a scene change).
    void Reset();

    bool IsPressed() const { return pressed_; }
    // The press in progress went down on a UI element that takes pointer rays.
    bool PressStartedOverUI() const { return pressed_ && pressOverUI_; }
    bool IsDragging() const { return dragging_; }

    // The first active, enabled component of type H on `node` or its nearest ancestor with one.
    template <class H>
    static Component* FindHandler(Node* node);

private:
    void Press(Vec2 position, const UIElementList& elements);
    void Move(Vec2 position);
    void Release(Vec2 position, const UIElementList& elements);
    PointerEvent MakeEvent(Vec2 position) const;

    bool pressed_ = false;
    bool dragging_ = false;
    bool clickEligible_ = false;
    bool pressOverUI_ = false;
    Vec2 pressPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
    Vec2 delta_{0.0f};
    Ref<Component> downHandler_;
    Ref<Component> upHandler_;
    Ref<Component> clickHandler_;
    Ref<Component> dragHandler_;
};

}  // namespace engine
