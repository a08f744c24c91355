#pragma once
// A full-screen UI panel shown by the ScreenManager under its id, coming in and going out with a
// fade or a horizontal swipe as its transitions say. Going forward a new screen enters from the
// right and the old one leaves to the left; going back, the reverse.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/CallbackList.h"
#include "framework/UIAnimation.h"
#include "framework/UIComponentBase.h"
#include "platform/core/Curve.h"

namespace Quarrytone {

class Screen : public UIComponentBase {
public:
    // How a screen comes in or goes out (scene configuration).
    struct TransitionInfo {
        enum class Type : std::int32_t { Fade = 0, Swipe = 1 };

        bool animate = false;  // false: shown or hidden at once
        Type animationType = Type::Fade;
        float animationDuration = 0.0f;  // seconds
        UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
        std::optional<engine::Curve> animationCurve;  // for the Custom style
        CallbackList<> onTransition;  // called at every show or hide through this transition
    };

    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    const std::string& Id() const { return id; }

    // Called once by the ScreenManager's start step; does nothing here.
    virtual void Initialize() {}
    // back: the player is going back; immediate: the animation takes no time.
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);

    // Alpha 1, interactable and blocking pointer rays when visible; alpha 0 and neither otherwise.
    void SetVisibility(bool isVisible);

protected:
    void Transition(TransitionInfo& info, bool back, bool immediate, bool show);
    void StartFadeAnimation(const TransitionInfo& info, bool show, float duration);
    void StartSwipeAnimation(const TransitionInfo& info, bool show, bool back, float duration);

private:
    void FinishTween(UIAnimation* tween, const TransitionInfo& info, bool show);
};

}  // namespace Quarrytone
