/*
 * Turns show and hide requests into one shared transition: an alpha fade, a horizontal slide or a
 * plain visibility switch. Show and Hide pick the configuration, Transition starts the matching
 * tween, and FinishTween gives it its style and plays it. A hidden panel stays in the scene with
 * alpha 0 and no input.
 */
#include "framework/Screen.h"

#include "platform/core/Node.h"

namespace Quarrytone {

void Screen::Show(bool back, bool immediate) { Transition(showTransition, back, immediate, true); }

void Screen::Hide(bool back, bool immediate) { Transition(hideTransition, back, immediate, false); }

void Screen::Transition(TransitionInfo& info, bool back, bool immediate, bool show) {
    if (info.animate) {
        // Needed for a hide as well: the panel has to be seen while it leaves, and is switched off
        // when the tween finishes.
        SetVisibility(true);
        const float duration = immediate ? 0.0f : info.animationDuration;
        switch (info.animationType) {
            case TransitionInfo::Type::Swipe: StartSwipeAnimation(info, show, back, duration); break;
            case TransitionInfo::Type::Fade: StartFadeAnimation(info, show, duration); break;
            default: break;
        }
        // An immediate hide takes effect before this returns, without waiting for the zero-length
        // tween to finish.
        if (immediate && !show) SetVisibility(false);
    } else {
        SetVisibility(show);
    }
    // Runs as soon as the tween has been started, not when it ends.
    info.onTransition.Invoke();
}

void Screen::SetVisibility(bool isVisible) {
    engine::AlphaGroup* group = CG();
    group->alpha = isVisible ? 1.0f : 0.0f;
    group->interactable = isVisible;
    group->blocksPointerRays = isVisible;
}

void Screen::FinishTween(UIAnimation* tween, const TransitionInfo& info, bool show) {
    tween->style = info.animationStyle;
    tween->animationCurve = info.animationCurve;
    tween->startOnFirstFrame = true;
    if (show) {
        tween->OnAnimationFinished.Clear();
    } else {
        engine::Ref<Screen> self(this);
        // The screen may be destroyed while its tween runs, so the handler looks it up again
        // through the Ref.
        tween->OnAnimationFinished.Set([self](engine::Node*) {
            if (Screen* s = self.Get()) s->SetVisibility(false);
        });
    }
    tween->Play();
}

void Screen::StartFadeAnimation(const TransitionInfo& info, bool show, float duration) {
    UIAnimation* fade = UIAnimation::Alpha(GetNode(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
    FinishTween(fade, info, show);
}

void Screen::StartSwipeAnimation(const TransitionInfo& info, bool show, bool back, float duration) {
    engine::UIRect* rect = RectT();
    const float w = rect ? rect->Rect().width : 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    // With a width of 1080, going forward shows from 1080 to 0 and hides from 0 to -1080; going
    // back shows from -1080 to 0 and hides from 0 to 1080.
    if (show) {
        from = back ? -w : w;
    } else {
        to = back ? w : -w;
    }
    UIAnimation* swipe = UIAnimation::CreateAnimation(UIAnimation::Type::PositionX, GetNode(), false, from, to, duration);
    FinishTween(swipe, info, show);
}

}  // namespace Quarrytone
