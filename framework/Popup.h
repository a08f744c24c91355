#pragma once
// Base of every popup: a panel shown over the screen with a fade or a zoom, given input values
// when shown and reporting how it was closed to whoever showed it. Subclasses fill their panel in
// OnShowing. The scene binds the popup's buttons to Hide / HideWithAction; the back key reaches
// it through PopupManager::CloseActivePopup.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/CallbackList.h"
#include "framework/UIComponentBase.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone {

// One value handed to a popup or back from it.
using PopupValue = std::variant<bool, int, float, std::string>;
// The values of a Show or a Hide: an array, or none.
using PopupData = std::optional<std::vector<PopupValue>>;
// The close callback: (cancelled, outData); its handlers run in the order added.
using PopupClosed = CallbackList<bool, const PopupData&>;

enum class AnimType : std::int32_t { Fade = 0, Zoom = 1 };

class Popup : public UIComponentBase {
public:
    // --- configuration ---------------------------------------------------------------------------
    bool canAndroidBackClosePopup = false;  // the back key may close this popup
    float animDuration = 0.3f;              // seconds of the show and hide animations
    AnimType animType = AnimType::Fade;
    engine::Curve animCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);  // zoom easing, 0..1
    engine::Ref<engine::UIRect> animContainer;  // the panel the zoom scales

    // --- state -----------------------------------------------------------------------------------
    bool isShowing = false;
    PopupClosed callback;  // of the last Show; empty when none was given

    // Stores the callback (also when already showing); when hidden, switches the node on, starts
    // the show animation and calls OnShowing in the same call. From then until the node goes off
    // again the popup's alpha group stops pointer rays, so nothing below it takes a tap or a drag
    // while it zooms or fades in or out.
    void Show() { Show(std::nullopt, PopupClosed{}); }
    void Show(const PopupData& inData, PopupClosed closed);
    // When showing: calls the callback with (cancelled, outData), fades out (the node goes off at
    // the end of the fade) and calls OnHiding. Nothing when not showing. The popup's controls stop
    // working at once (its alpha group is no longer interactable) while it still blocks the
    // pointer until it is gone.
    void Hide(bool cancelled) { Hide(cancelled, std::nullopt); }
    void Hide(bool cancelled, const PopupData& outData);
    // Hide(false, [action]).
    void HideWithAction(const std::string& action);

    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }

    // Called once by the PopupManager's creation step; the base does nothing.
    virtual void Initialize() {}
    // Called by Show after the animation started; subclasses fill their panel from inData.
    virtual void OnShowing(const PopupData& /*inData*/) {}
    // Called by Hide; the base tells the PopupManager so that it leaves the active list.
    virtual void OnHiding();

    void RemapReferences(const engine::CloneMap& map) override { animContainer = map.Remap(animContainer); }

private:
    // Makes the popup's alpha group block pointer rays; its controls work only when controlsWork.
    void HoldPointer(bool controlsWork);
    void StartFade();
    void StartZoom();
};

}  // namespace Quarrytone
