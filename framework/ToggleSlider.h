#pragma once
// A two-state switch drawn as a handle sliding left (off) or right (on) inside a slide area.
// A tap (press and release with no drag between) anywhere on the switch, handle included, flips
// it. A drag switches it as soon as the pointer reaches the other half; with handleFollowsMouse the
// handle tracks the pointer instead and the half where the pointer is released decides. The handle
// slides to its side with an EaseOut tween of handleAnimSpeed seconds while its colour and the
// on / off labels follow its position. Every SetToggle reports the value to OnValueChanged,
// changed or not.
//
// Like a button, the switch takes the pointer only while every alpha group above it is
// interactable: a press on a hiding popup's switch does nothing, and a press or drag that began
// before the popup started hiding ends there, the handle back on its side and the value kept.

#include "framework/CallbackList.h"
#include "framework/UIComponentBase.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace engine {
class Camera;
}

namespace Quarrytone {

class ToggleSlider : public UIComponentBase,
                     public engine::PointerDownHandler,
                     public engine::DragHandler,
                     public engine::PointerUpHandler {
public:
    // --- configuration ---------------------------------------------------------------------------
    bool defaultIsOn = true;  // value set at the start step
    // The sliding handle: anchored x is -w/2 when off, +w/2 when on (w: the slide area's width).
    engine::Ref<engine::UIRect> handle;
    // The track; pointer positions are taken in its local coordinates.
    engine::Ref<engine::UIRect> handleSlideArea;
    float handleAnimSpeed = 0.0f;  // seconds of the slide; 0 or less places the handle at once
    bool handleFollowsMouse = false;
    engine::Ref<engine::Drawable> handleColorVisual;
    engine::Rgba handleOnColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Rgba handleOffColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Text> onText;   // visible when on
    engine::Ref<engine::Text> offText;  // visible when off

    // --- state -----------------------------------------------------------------------------------
    const engine::Camera* uiCamera = nullptr;  // none for a screen-overlay canvas
    bool isHandleMoving = false;     // the pointer is down on the slider
    bool isDragged = false;          // the press in progress has become a drag (it is no tap)
    bool isHandleAnimating = false;  // the slide tween runs

    // Listeners of every SetToggle, called with the new value in the order added.
    CallbackList<bool> OnValueChanged;

    // The value. Setting it directly changes nothing else (no move, no look, no report).
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { isOn_ = on; }

    // Sets the value, reports it, and moves the handle (sliding when animate and
    // handleAnimSpeed > 0, else at once, with the look set at the same time).
    void SetToggle(bool on, bool animate);
    // SetToggle(!IsOn(), true): for a button binding.
    void Toggle() { SetToggle(!isOn_, true); }

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // A drag began on the switch's handle and was taken by it (ToggleSliderHandle): the press is
    // no tap.
    void OnHandleDragBegan() { isDragged = true; }

    // Takes a pointer position (screen pixels, origin bottom-left) into the slide area and moves
    // or switches the handle.
    void UpdateHandlePosition(engine::Vec2 screenPosition, bool dragEnded);
    // The look for t in 0..1 (0 off, 1 on): handle colour and the two labels' opacities.
    void SetUI(float t);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    float SlideWidth() const;
    // The press in progress may go on: it exists and the switch still takes input. A press on a
    // switch that stopped taking input is ended here without changing the value.
    bool PressGoesOn();

    bool isOn_ = false;
};

}  // namespace Quarrytone
