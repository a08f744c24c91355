/*
 * Runs an on/off switch whose handle slides along a track, by tap or by drag. Pointer events pass
 * through PressGoesOn and end in SetToggle, which stores the value, tells the listeners and moves
 * the handle. While the handle is held or animated, Update turns its position into a 0 to 1 ratio,
 * and SetUI blends the colours and labels from that.
 */
#include "framework/ToggleSlider.h"

#include <algorithm>

#include "framework/UIAnimation.h"
#include "platform/core/AlphaGroup.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIGeometry.h"

namespace Quarrytone {

float ToggleSlider::SlideWidth() const {
    const engine::UIRect* area = handleSlideArea.Get();
    return area ? area->Rect().width : 0.0f;
}

void ToggleSlider::Start() {
    const engine::Canvas* canvas = GetNode()->GetComponentInParent<engine::Canvas>();
    // Without a canvas the camera is null; UpdateHandlePosition passes it on when converting
    // pointer positions.
    uiCamera = canvas ? canvas->camera : nullptr;
    SetToggle(defaultIsOn, false);
    // SetToggle returns early when there is no handle, so colours and labels are set here for that
    // case too.
    SetUI(isOn_ ? 1.0f : 0.0f);
}

void ToggleSlider::SetToggle(bool on, bool animate) {
    isOn_ = on;
    // Listeners are told before the handle moves, and also when the value is the same as before,
    // as can happen with the call in Start.
    OnValueChanged.Invoke(on);

    engine::UIRect* h = handle.Get();
    if (!h) return;
    // Positions are measured from the middle of the track: a width of 100 puts the handle at 50
    // for on and -50 for off.
    const float targetX = (on ? 0.5f : -0.5f) * SlideWidth();
    if (animate && handleAnimSpeed > 0.0f) {
        UIAnimation* slide = UIAnimation::PositionX(h, targetX, handleAnimSpeed);
        slide->style = UIAnimation::Style::EaseOut;
        isHandleAnimating = true;
        engine::Ref<ToggleSlider> self(this);
        // Ends the per-frame blending and sets the exact end look, whatever ratio Update last
        // computed.
        slide->OnAnimationFinished.Set([self, on](engine::Node*) {
            if (ToggleSlider* s = self.Get()) {
                s->isHandleAnimating = false;
                s->SetUI(on ? 1.0f : 0.0f);
            }
        });
        slide->Play();
    } else {
        h->anchoredPosition = {targetX, 0.0f};
        SetUI(on ? 1.0f : 0.0f);
    }
}

void ToggleSlider::Update() {
    if (!isHandleMoving && !isHandleAnimating) return;
    const engine::UIRect* h = handle.Get();
    const float w = SlideWidth();
    if (!h || w <= 0.0f) return;  // a zero-width track has no position ratio
    // With a width of 100, x = -50 gives 0, x = 0 gives 0.5 and x = 50 gives 1.
    SetUI((h->anchoredPosition.x + 0.5f * w) / w);
}

void ToggleSlider::UpdateHandlePosition(engine::Vec2 screenPosition, bool dragEnded) {
    const engine::UIRect* area = handleSlideArea.Get();
    engine::UIRect* h = handle.Get();
    if (!area || !h) return;
    engine::Vec2 p{0.0f};
    if (!engine::UIGeometry::ScreenPointToLocalPointInRectangle(*area, screenPosition, uiCamera, p)) return;
    const float half = 0.5f * SlideWidth();
    // Keeps the handle on the track when the pointer is dragged past either end.
    const float x = std::clamp(p.x, -half, half);
    // A following handle only moves during the drag, and its value is decided at the release. One
    // that does not follow falls through, so its value flips as soon as the pointer crosses the
    // middle.
    if (!dragEnded && handleFollowsMouse) {
        h->anchoredPosition = {x, 0.0f};
        return;
    }
    // The exact middle counts as off. The test against isOn_ keeps listeners from being called
    // again for each drag event on the same side.
    if (x > 0.0f && !isOn_) {
        SetToggle(true, true);
    } else if (x <= 0.0f && isOn_) {
        SetToggle(false, true);
    }
}

// Checks that a press is under way and input is still allowed. If input was blocked in the
// meantime, say by a group turned off mid-drag, the press is dropped and its later events are
// ignored.
bool ToggleSlider::PressGoesOn() {
    if (!isHandleMoving) return false;
    if (engine::AlphaGroupsAllowInput(GetNode())) return true;
    isHandleMoving = false;
    isDragged = false;
    // A handle that followed the pointer goes back to the side of the value it still has.
    if (engine::UIRect* h = handle.Get(); h && !isHandleAnimating) {
        h->anchoredPosition = {(isOn_ ? 0.5f : -0.5f) * SlideWidth(), 0.0f};
        SetUI(isOn_ ? 1.0f : 0.0f);
    }
    return false;
}

void ToggleSlider::OnPointerDown(const engine::PointerEvent& e) {
    if (!engine::AlphaGroupsAllowInput(GetNode())) return;
    isHandleMoving = true;
    isDragged = false;
    // Only a handle that follows the pointer moves at the press; the value waits for the release
    // (a tap) or a drag.
    if (handleFollowsMouse) UpdateHandlePosition(e.position, false);
}

void ToggleSlider::OnDrag(const engine::PointerEvent& e) {
    if (!PressGoesOn()) return;
    isDragged = true;
    UpdateHandlePosition(e.position, false);
}

void ToggleSlider::OnPointerUp(const engine::PointerEvent& e) {
    if (!PressGoesOn()) return;
    isHandleMoving = false;
    // A press that saw no drag event is a tap and flips the value wherever it landed; after a drag
    // the release position decides.
    if (isDragged) {
        isDragged = false;
        UpdateHandlePosition(e.position, true);
    } else {
        Toggle();
    }
}

// The labels cross-fade: t = 0.25 gives the on text alpha 0.25 and the off text 0.75. Parts that
// are not set are skipped.
void ToggleSlider::SetUI(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (engine::Drawable* v = handleColorVisual.Get()) {
        v->SetColor(engine::Rgba::Lerp(handleOffColor, handleOnColor, t));
    }
    if (engine::Text* on = onText.Get()) on->SetColor(on->GetColor().WithAlpha(t));
    if (engine::Text* off = offText.Get()) off->SetColor(off->GetColor().WithAlpha(1.0f - t));
}

// uiCamera is not remapped because Start looks it up again from the parent canvas.
void ToggleSlider::RemapReferences(const engine::CloneMap& map) {
    handle = map.Remap(handle);
    handleSlideArea = map.Remap(handleSlideArea);
    handleColorVisual = map.Remap(handleColorVisual);
    onText = map.Remap(onText);
    offText = map.Remap(offText);
}

}  // namespace Quarrytone
