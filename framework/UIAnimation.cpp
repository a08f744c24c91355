/*
 * Drives tweens on a node's properties. A run goes through Play, which resolves the target, checks
 * it, settles the start value and then begins at once or through a delay routine; from there
 * Update adds frame time and writes the eased value until the duration is reached. At the end
 * Update either calls Play again for a loop or removes a factory-made tween and calls its finish
 * handlers. The factories all funnel into GetUIAnimation, which reuses a live tween of the same
 * type on the node, so two factory calls of one type share a single tween.
 */
#include "framework/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace Quarrytone {

namespace {

// Init and Check both decide through this test, so a rectangle type added here is resolved and
// verified alike.
bool UsesRect(UIAnimation::Type type) {
    using T = UIAnimation::Type;
    return type == T::PositionX || type == T::PositionY || type == T::Width || type == T::Height;
}

std::string NodeName(const engine::Node* node) { return node ? node->Name() : std::string("(none)"); }

}  // namespace

// There is no default case, so compilers that warn about unhandled enumerators can point out a
// missing name. A number outside the enum falls through to "Unknown".
const char* UIAnimation::TypeName(Type type) {
    switch (type) {
        case Type::PositionX: return "PositionX";
        case Type::PositionY: return "PositionY";
        case Type::ScaleX: return "ScaleX";
        case Type::ScaleY: return "ScaleY";
        case Type::RotationZ: return "RotationZ";
        case Type::Width: return "Width";
        case Type::Height: return "Height";
        case Type::Color: return "Color";
        case Type::Alpha: return "Alpha";
    }
    return "Unknown";
}

// --- a run ------------------------------------------------------------------------------------

void UIAnimation::Play() {
    // Targets are looked up again at every Play, loop restarts included, so a component added
    // since the last run is found. Check reads what Init stored and must come after it.
    Init();
    if (!Check()) return;
    if (style == Style::Custom && (!animationCurve || animationCurve->Empty())) {
        // A configuration error; the run still happens (linearly) so that whatever waits for
        // its end is not left hanging.
        engine::Log::Error(std::string("[UIAnimation] ") + TypeName(type) + " animation on node \"" +
                           NodeName(GetNode()) + "\" uses the Custom style without an animation curve; "
                           "it runs linearly.");
    }
    // The start value is taken now, not when the delay ends. If the property is 0 here and
    // something moves it to 50 during the delay, the run still starts from 0.
    if (useCurrentFrom) SetFromValue();
    // Needs the start value settled by the line above. With a duration of 0 this writes the end
    // value, because GetLerpT then gives a progress of 1.
    if (startOnFirstFrame) UpdateAnimation(0.0f);
    if (startDelay > 0.0f) {
        StartRoutine(PlayAnimationAfterDelay(startDelay));
        return;
    }
    PlayAnimation();
}

// The delay is a by-value parameter, so it lives in the coroutine's own frame after Play has
// returned, and a later change to startDelay does not alter a wait already begun.
engine::Routine UIAnimation::PlayAnimationAfterDelay(float delay) {
    co_await engine::WaitSeconds{delay};
    PlayAnimation();
}

void UIAnimation::Start() {
    if (playOnStart) Play();
}

void UIAnimation::Update() {
    if (!isPlaying || isDestroyed) return;
    GetEngine().NoteMotion();
    elapsedTime += Time().frameDeltaTime;
    // Written before the end test, so the last frame lands on the end of the easing. With duration
    // 1, a step from 0.98 to 1.03 is capped to 1 and gives t = 1.
    UpdateAnimation(elapsedTime);
    if (elapsedTime < duration) return;

    // Cleared before the switch because Play sets it again on a loop. During a loop's startDelay
    // it stays false, so Update does nothing until the delayed start.
    isPlaying = false;
    switch (loopType) {
        case LoopType::Reverse:
            // Otherwise Play would read the property again and overwrite the start value swapped
            // in below. A run from 0 to 10 is followed by one from 10 to 0, then 0 to 10 again,
            // each after its own startDelay.
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            break;
        case LoopType::Repeat:
            Play();
            break;
        case LoopType::None:
        default:
            // Removal first, so a handler asking a factory for the same kind gets a fresh tween.
            if (destroyOnFinish) DestroyAnimation();
            // Last step on purpose: nothing touches the tween's state afterwards, so a handler may
            // call Play on a tween that is kept and the new run stands.
            if (!OnAnimationFinished.Empty()) OnAnimationFinished.Invoke(GetNode());
            break;
    }
}

void UIAnimation::UpdateAnimation(float time) {
    const float t = GetLerpT(time);
    if (IsColor()) {
        SetColorValue(GetColorValue(t));
    } else {
        SetValue(GetValue(t));
    }
}

// Progress is time / duration, then eased. With duration 2 and time 0.5, t is 0.25: EaseIn gives
// 0.25 cubed = 0.015625, and EaseOut gives 1 - 0.75 cubed = 0.578125.
float UIAnimation::GetLerpT(float time) const {
    const float capped = duration < time ? duration : time;
    // A zero duration counts as finished, which also avoids dividing by zero.
    const float t = duration == 0.0f ? 1.0f : capped / duration;
    switch (style) {
        case Style::EaseIn: return t * t * t;
        case Style::EaseOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Style::Custom:
            if (animationCurve && !animationCurve->Empty()) return animationCurve->Evaluate(t);
            // The linear fallback that Play announces in its error text.
            return t;
        case Style::Linear:
        default: return t;
    }
}

// From 10 to 30 at t = 0.25 gives 15. A custom curve that returns 1.2 gives 34, so a tween can
// overshoot its end and come back.
float UIAnimation::GetValue(float t) const { return fromValue + (toValue - fromValue) * t; }

engine::Rgba UIAnimation::GetColorValue(float t) const {
    // The clamp keeps an overshooting curve from leaving the range between the two colours: 1.2
    // gives exactly toColor.
    return engine::Rgba::Lerp(fromColor, toColor, std::clamp(t, 0.0f, 1.0f));
}

// The rectangle and alpha group go through their Refs at each write, so a target that is gone by
// then is skipped without ending the run.
void UIAnimation::SetValue(float value) {
    engine::Node* node = GetNode();
    switch (type) {
        case Type::PositionX:
            if (auto* r = rectT.Get()) r->anchoredPosition.x = value;
            break;
        case Type::PositionY:
            if (auto* r = rectT.Get()) r->anchoredPosition.y = value;
            break;
        case Type::Width:
            if (auto* r = rectT.Get()) r->sizeDelta.x = value;
            break;
        case Type::Height:
            if (auto* r = rectT.Get()) r->sizeDelta.y = value;
            break;
        case Type::ScaleX: {
            // The whole vector is read afresh and only one component replaced, so ScaleX and
            // ScaleY tweens can run on one node together without undoing each other.
            engine::Vec3 s = node->LocalScale();
            s.x = value;
            node->SetLocalScale(s);
            break;
        }
        case Type::ScaleY: {
            engine::Vec3 s = node->LocalScale();
            s.y = value;
            node->SetLocalScale(s);
            break;
        }
        case Type::RotationZ: {
            engine::Vec3 e = node->LocalEulerAngles();
            e.z = value;
            node->SetLocalEulerAngles(e);
            break;
        }
        case Type::Alpha:
            if (auto* g = alphaGroup.Get()) g->alpha = value;
            break;
        case Type::Color:
        default: break;
    }
}

void UIAnimation::SetColorValue(const engine::Rgba& value) {
    if (auto* v = visual.Get()) v->SetColor(value);
}

// Mirrors SetValue and SetColorValue: a new type needs a case in both directions, or
// useCurrentFrom would leave the old start value in place.
void UIAnimation::SetFromValue() {
    engine::Node* node = GetNode();
    switch (type) {
        case Type::PositionX:
            if (auto* r = rectT.Get()) fromValue = r->anchoredPosition.x;
            break;
        case Type::PositionY:
            if (auto* r = rectT.Get()) fromValue = r->anchoredPosition.y;
            break;
        case Type::Width:
            if (auto* r = rectT.Get()) fromValue = r->sizeDelta.x;
            break;
        case Type::Height:
            if (auto* r = rectT.Get()) fromValue = r->sizeDelta.y;
            break;
        case Type::ScaleX: fromValue = node->LocalScale().x; break;
        case Type::ScaleY: fromValue = node->LocalScale().y; break;
        case Type::RotationZ: fromValue = node->LocalEulerAngles().z; break;
        case Type::Color:
            if (auto* v = visual.Get()) fromColor = v->GetColor();
            break;
        case Type::Alpha:
            if (auto* g = alphaGroup.Get()) fromValue = g->alpha;
            break;
        default: break;
    }
}

void UIAnimation::Init() {
    engine::Node* node = GetNode();
    if (UsesRect(type)) {
        rectT = node->GetComponent<engine::UIRect>();
    } else if (type == Type::Color) {
        visual = node->GetComponent<engine::Drawable>();
    } else if (type == Type::Alpha) {
        alphaGroup = node->GetComponent<engine::AlphaGroup>();
        if (!alphaGroup) {
            auto* added = node->AddComponent<engine::AlphaGroup>();
            // The added group exists just to fade, so it must not change how the node receives
            // pointer input.
            added->blocksPointerRays = false;
            alphaGroup = added;
            // Marks the group as this tween's to remove. A group that was already on the node
            // never sets the flag, and later runs find the added one without clearing it.
            alphaGroupAdded = true;
        }
    }
}

// Scale and rotation types have no entry because they write to the node itself.
bool UIAnimation::Check() const {
    const char* missing = nullptr;
    if (UsesRect(type) && !rectT) missing = "UI rectangle";
    if (type == Type::Color && !visual) missing = "drawable";
    if (type == Type::Alpha && !alphaGroup) missing = "alpha group";
    if (!missing) return true;
    engine::Log::Error(std::string("[UIAnimation] ") + TypeName(type) + " animation on node \"" +
                       NodeName(GetNode()) + "\" cannot play: the node has no " + missing + ".");
    return false;
}

void UIAnimation::DestroyAnimation() {
    // Set by hand because the component stays on the node until the end of the frame; Update and
    // GetUIAnimation skip it from this moment.
    isDestroyed = true;
    isPlaying = false;
    Destroy();
    // Only a group this tween added, and that KeepAlphaGroup has not handed over, is removed with
    // it.
    if (alphaGroupAdded) {
        if (auto* g = alphaGroup.Get()) g->Destroy();
        alphaGroup.Reset();
        alphaGroupAdded = false;
    }
}

// --- lookups ----------------------------------------------------------------------------------

void UIAnimation::PlayAllById(engine::Node* node, const std::string& animationId) {
    if (!node) return;
    for (UIAnimation* a : node->GetComponents<UIAnimation>()) {
        if (a->id == animationId) a->Play();
    }
}

void UIAnimation::StopAllById(engine::Node* node, const std::string& animationId) {
    if (!node) return;
    for (UIAnimation* a : node->GetComponents<UIAnimation>()) {
        if (a->id == animationId) a->Stop();
    }
}

UIAnimation* UIAnimation::GetAnimation(engine::Node* node, Type type) {
    if (!node) return nullptr;
    for (const auto& c : node->Components()) {
        if (auto* a = dynamic_cast<UIAnimation*>(c.get()); a && a->type == type) return a;
    }
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(engine::Node* node, const std::string& animId) {
    std::vector<UIAnimation*> out;
    if (!node) return out;
    for (UIAnimation* a : node->GetComponents<UIAnimation>()) {
        if (a->id == animId) out.push_back(a);
    }
    return out;
}

// Cuts the tweens off where they are: properties keep their present values and OnAnimationFinished
// is not called.
void UIAnimation::DestroyAllAnimations(engine::Node* node) {
    if (!node) return;
    for (UIAnimation* a : node->GetComponents<UIAnimation>()) a->DestroyAnimation();
}

void UIAnimation::KeepAlphaGroup(engine::Node& node, const engine::AlphaGroup& group) {
    for (UIAnimation* a : node.GetComponents<UIAnimation>()) {
        // Comparing addresses limits this to tweens resolved to that very group. With the flag
        // cleared, DestroyAnimation leaves the group alone.
        if (a->alphaGroup.Get() == &group) a->alphaGroupAdded = false;
    }
}

// The node must not be null; CreateAnimation and CreateColorAnimation turn null away before they
// get here.
UIAnimation* UIAnimation::GetUIAnimation(engine::Node* node, Type type) {
    for (const auto& c : node->Components()) {
        auto* a = dynamic_cast<UIAnimation*>(c.get());
        if (a && !a->IsDestroying() && !a->isDestroyed && a->type == type) return a;
    }
    auto* added = node->AddComponent<UIAnimation>();
    added->type = type;
    return added;
}

// A reused tween keeps its earlier style, delay, loop type, curve and handlers, since only these
// three settings are written. Callers that depend on the others must set them before Play.
UIAnimation* UIAnimation::CreateUIAnimation(engine::Node* node, Type type, float duration, bool useCurrentFrom) {
    UIAnimation* a = GetUIAnimation(node, type);
    a->duration = duration;
    a->useCurrentFrom = useCurrentFrom;
    a->destroyOnFinish = true;
    return a;
}

UIAnimation* UIAnimation::CreateAnimation(Type type, engine::Node* node, bool useCurrentFrom, float from, float to,
                                          float duration) {
    // Color is refused because a colour run reads fromColor and toColor, so the numbers given here
    // would have no effect.
    if (!node || type == Type::Color) {
        engine::Log::Error(std::string("[UIAnimation] Cannot create a ") + TypeName(type) +
                           (node ? " animation through the number form; use the colour form." : " animation without a target."));
        return nullptr;
    }
    UIAnimation* a = CreateUIAnimation(node, type, duration, useCurrentFrom);
    if (!useCurrentFrom) a->fromValue = from;
    a->toValue = to;
    return a;
}

UIAnimation* UIAnimation::CreateColorAnimation(engine::Node* node, bool useCurrentFrom, const engine::Rgba& from,
                                               const engine::Rgba& to, float duration) {
    if (!node) {
        engine::Log::Error("[UIAnimation] Cannot create a Color animation without a target.");
        return nullptr;
    }
    UIAnimation* a = CreateUIAnimation(node, Type::Color, duration, useCurrentFrom);
    if (!useCurrentFrom) a->fromColor = from;
    a->toColor = to;
    return a;
}

// --- factories --------------------------------------------------------------------------------

namespace {
// Passes null on as a null node, so the create functions can log the error and return nullptr.
engine::Node* NodeOf(const engine::Component* c) { return c ? c->GetNode() : nullptr; }
}  // namespace

// The 0.0f in the short forms is a filler: with useCurrentFrom true it is not stored, and Play
// reads the real start value.
UIAnimation* UIAnimation::PositionX(engine::UIRect* rect, float to, float dur) {
    return CreateAnimation(Type::PositionX, NodeOf(rect), true, 0.0f, to, dur);
}
UIAnimation* UIAnimation::PositionX(engine::UIRect* rect, float from, float to, float dur) {
    return CreateAnimation(Type::PositionX, NodeOf(rect), false, from, to, dur);
}
UIAnimation* UIAnimation::PositionY(engine::UIRect* rect, float to, float dur) {
    return CreateAnimation(Type::PositionY, NodeOf(rect), true, 0.0f, to, dur);
}
UIAnimation* UIAnimation::PositionY(engine::UIRect* rect, float from, float to, float dur) {
    return CreateAnimation(Type::PositionY, NodeOf(rect), false, from, to, dur);
}
// For scale and rotation the rectangle serves only to reach its node, whose transform is what gets
// written.
UIAnimation* UIAnimation::ScaleX(engine::UIRect* rect, float to, float dur) {
    return CreateAnimation(Type::ScaleX, NodeOf(rect), true, 0.0f, to, dur);
}
UIAnimation* UIAnimation::ScaleX(engine::UIRect* rect, float from, float to, float dur) {
    return CreateAnimation(Type::ScaleX, NodeOf(rect), false, from, to, dur);
}
UIAnimation* UIAnimation::ScaleY(engine::UIRect* rect, float to, float dur) {
    return CreateAnimation(Type::ScaleY, NodeOf(rect), true, 0.0f, to, dur);
}
UIAnimation* UIAnimation::ScaleY(engine::UIRect* rect, float from, float to, float dur) {
    return CreateAnimation(Type::ScaleY, NodeOf(rect), false, from, to, dur);
}
UIAnimation* UIAnimation::RotationZ(engine::UIRect* rect, float to, float dur) {
    return CreateAnimation(Type::RotationZ, NodeOf(rect), true, 0.0f, to, dur);
}
UIAnimation* UIAnimation::RotationZ(engine::UIRect* rect, float from, float to, float dur) {
    return CreateAnimation(Type::RotationZ, NodeOf(rect), false, from, to, dur);
}
UIAnimation* UIAnimation::Width(engine::UIRect* rect, float to, float dur) {
    return CreateAnimation(Type::Width, NodeOf(rect), true, 0.0f, to, dur);
}
UIAnimation* UIAnimation::Width(engine::UIRect* rect, float from, float to, float dur) {
    return CreateAnimation(Type::Width, NodeOf(rect), false, from, to, dur);
}
UIAnimation* UIAnimation::Height(engine::UIRect* rect, float to, float dur) {
    return CreateAnimation(Type::Height, NodeOf(rect), true, 0.0f, to, dur);
}
UIAnimation* UIAnimation::Height(engine::UIRect* rect, float from, float to, float dur) {
    return CreateAnimation(Type::Height, NodeOf(rect), false, from, to, dur);
}

// Takes a node rather than a group because Init adds an alpha group when there is none.
UIAnimation* UIAnimation::Alpha(engine::Node* node, float to, float dur) {
    return CreateAnimation(Type::Alpha, node, true, 0.0f, to, dur);
}
UIAnimation* UIAnimation::Alpha(engine::Node* node, float from, float to, float dur) {
    return CreateAnimation(Type::Alpha, node, false, from, to, dur);
}
// Only the drawable's node is passed on; Init looks the drawable up on that node when the tween is
// played.
UIAnimation* UIAnimation::Color(engine::Drawable* drawable, const engine::Rgba& to, float dur) {
    return CreateColorAnimation(NodeOf(drawable), true, engine::Rgba{}, to, dur);
}
UIAnimation* UIAnimation::Color(engine::Drawable* drawable, const engine::Rgba& from, const engine::Rgba& to,
                                float dur) {
    return CreateColorAnimation(NodeOf(drawable), false, from, to, dur);
}

// A duration of 0.4 gives 0.2 seconds out and 0.2 seconds in. The label's red, green and blue are
// kept, but its alpha is not: it starts the fade at 1 and ends at 1.
void UIAnimation::SwapText(engine::Text* label, const std::string& text, float dur) {
    if (!label) {
        engine::Log::Error("[UIAnimation] SwapText needs a text label.");
        return;
    }
    const engine::Rgba c = label->GetColor();
    UIAnimation* fadeOut = Color(label, c.WithAlpha(1.0f), c.WithAlpha(0.0f), dur * 0.5f);
    fadeOut->style = Style::EaseOut;
    // The label may be destroyed during the fade-out, so the handler holds a Ref and tests it
    // instead of keeping a raw pointer.
    engine::Ref<engine::Text> labelRef(label);
    fadeOut->OnAnimationFinished.Add([labelRef, text, c, dur](engine::Node*) {
        engine::Text* l = labelRef.Get();
        if (!l) return;
        l->SetText(text);
        // The finished fade-out is already marked destroyed when this runs, so the factory does
        // not hand that same tween back for the fade-in.
        UIAnimation* fadeIn = Color(l, c.WithAlpha(0.0f), c.WithAlpha(1.0f), dur * 0.5f);
        fadeIn->style = Style::EaseOut;
        fadeIn->Play();
    });
    fadeOut->Play();
}

}  // namespace Quarrytone
