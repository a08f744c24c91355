/*
 * Plays three attention effects on the component's node by chaining tweens, and finds its
 * rectangle and alpha group. Shake, Pulse and Twist each stop their own routine if one is running,
 * then store the handle of a new one. The routine starts a tween, waits as long as that tween
 * lasts and starts the next, so waits and durations must stay equal. Its last act is to clear the
 * handle, so the next call finds nothing to stop.
 */
#include "framework/UIComponentBase.h"

#include "framework/UIAnimation.h"
#include "platform/core/Node.h"

namespace Quarrytone {

namespace {

using Type = UIAnimation::Type;

// The effects act on this component's own node, which is the rectangle's node when there is one.
// Going through the node keeps a rectangle-less node from crashing: the tween reports it instead.
void PlayTo(engine::Node* node, Type type, float to, float duration) {
    // A null result means no tween was made, and the step is skipped. The true flag makes the
    // tween start from the node's current value, so the 0.0f plays no part.
    if (UIAnimation* a = UIAnimation::CreateAnimation(type, node, true, 0.0f, to, duration)) a->Play();
}

void PlayFromTo(engine::Node* node, Type type, float from, float to, float duration) {
    if (UIAnimation* a = UIAnimation::CreateAnimation(type, node, false, from, to, duration)) a->Play();
}

}  // namespace

engine::UIRect* UIComponentBase::RectT() const { return GetNode()->GetComponent<engine::UIRect>(); }

engine::AlphaGroup* UIComponentBase::CG() {
    if (!alphaGroup_) {
        engine::AlphaGroup* group = GetNode()->GetComponent<engine::AlphaGroup>();
        // Added only when the lookup finds nothing, so a group already on the node keeps its
        // settings.
        if (!group) group = GetNode()->AddComponent<engine::AlphaGroup>();
        // Cached for good: a group that a tween added for itself now stays when that tween ends.
        UIAnimation::KeepAlphaGroup(*GetNode(), *group);
        alphaGroup_ = group;
    }
    return alphaGroup_.Get();
}

void UIComponentBase::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    if (shakeRoutine) StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(StartShake(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

engine::Routine UIComponentBase::StartShake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    // Even steps go left and odd ones right: with origX 10, force 4 and three steps, x runs to 6,
    // 14, 6 and then back to 10.
    for (int i = 0; i < shakeAmount; ++i) {
        if (i % 2 == 0) {
            ShakeLeft(origX, shakeAnimDuration, shakeForce);
        } else {
            ShakeRight(origX, shakeAnimDuration, shakeForce);
        }
        co_await engine::WaitSeconds{shakeAnimDuration};
    }
    PlayTo(GetNode(), Type::PositionX, origX, shakeAnimDuration);
    // Cleared while the closing tween is still playing, since the routine does not wait for it.
    shakeRoutine = {};
}

void UIComponentBase::ShakeLeft(float origX, float animDuration, float shakeForce) {
    PlayTo(GetNode(), Type::PositionX, origX - shakeForce, animDuration);
}

void UIComponentBase::ShakeRight(float origX, float animDuration, float shakeForce) {
    PlayTo(GetNode(), Type::PositionX, origX + shakeForce, animDuration);
}

void UIComponentBase::Pulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    if (pulseRoutine) StopRoutine(pulseRoutine);
    pulseRoutine = StartRoutine(StartPulse(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

engine::Routine UIComponentBase::StartPulse(engine::Vec2 origScale, int pulseAmount, float pulseForce,
                                            float pulseAnimDuration) {
    // Half the time goes out and half comes back: 0.4 seconds gives 0.2 each way, with x and y
    // started together to stay in step.
    const float d = pulseAnimDuration * 0.5f;
    for (int i = 0; i < pulseAmount; ++i) {
        PlayTo(GetNode(), Type::ScaleX, origScale.x * pulseForce, d);
        PlayTo(GetNode(), Type::ScaleY, origScale.y * pulseForce, d);
        co_await engine::WaitSeconds{d};
        PlayTo(GetNode(), Type::ScaleX, origScale.x, d);
        PlayTo(GetNode(), Type::ScaleY, origScale.y, d);
        co_await engine::WaitSeconds{d};
    }
    pulseRoutine = {};
}

void UIComponentBase::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    if (twistRoutine) StopRoutine(twistRoutine);
    twistRoutine = StartRoutine(StartTwist(twistAmount, twistForce, twistAnimDuration));
}

engine::Routine UIComponentBase::StartTwist(int twistAmount, float twistForce, float twistAnimDuration) {
    const float f = twistForce;
    const float d = twistAnimDuration;
    // Both ends of each leg are given, so the twist does not depend on the node's present angle.
    PlayFromTo(GetNode(), Type::RotationZ, 0.0f, -f, d);
    co_await engine::WaitSeconds{d};
    float last = f;
    for (int i = 0; i < twistAmount; ++i) {
        // The opening leg ends at -f, so even legs start there. With force 10 and two legs the
        // angles run 0, -10, 10, -10, 0.
        const float from = (i % 2 == 0) ? -f : f;
        last = -from;
        PlayFromTo(GetNode(), Type::RotationZ, from, last, d);
        co_await engine::WaitSeconds{d};
    }
    PlayFromTo(GetNode(), Type::RotationZ, last, 0.0f, d);
    twistRoutine = {};
}

}  // namespace Quarrytone
