#pragma once
// The UI tween: moves one number-valued property of its own node (or the colour of its drawable)
// from a start value to an end value over `duration` seconds, eased by `style`, after an optional
// `startDelay`, once or in a loop. A one-shot run ends by calling OnAnimationFinished with the
// node; tweens made by the static factories also remove themselves at that moment.
//
// Factories find the node's live tween of that property kind (or add one), set its values and
// return it unplayed: the caller adjusts delay, style, curve and handlers, then calls Play().
// The per-frame step runs in Update on real (unscaled) frame time, Time().frameDeltaTime, so popups
// and the HUD animate while game time stands still; delayed starts are routines of the tween
// itself (also real time) and end with it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/CallbackList.h"
#include "platform/core/AlphaGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone {

class UIAnimation : public engine::Component {
public:
    // The animated property (see SetValue for what each one writes).
    enum class Type : std::int32_t {
        PositionX = 0,  // UI rectangle anchored position x
        PositionY = 1,  // UI rectangle anchored position y
        ScaleX = 2,     // node local scale x
        ScaleY = 3,     // node local scale y
        RotationZ = 4,  // node local Euler angle about z, degrees
        Width = 5,      // UI rectangle size delta x
        Height = 6,     // UI rectangle size delta y
        Color = 7,      // drawable colour, all channels
        Alpha = 8,      // alpha group alpha
    };
    enum class LoopType : std::int32_t { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style : std::int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

    using FinishedHandlers = CallbackList<engine::Node*>;

    // --- configuration (scene-placed tweens get these from the scene) ---------------------------
    std::string id;  // group name for PlayAllById / StopAllById / GetAnimationsById
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0.0f;     // seconds of one run
    float startDelay = 0.0f;   // seconds between Play and the start of the run
    bool startOnFirstFrame = false;  // Play writes the start value at once, before any delay
    bool useCurrentFrom = false;     // Play reads the start value from the property
    bool playOnStart = false;        // play by itself at the start step
    std::optional<engine::Curve> animationCurve;  // easing of Custom, evaluated at 0..1
    float elapsedTime = 0.0f;  // seconds into the current run
    float fromValue = 0.0f;
    float toValue = 0.0f;
    engine::Rgba fromColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Rgba toColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool destroyOnFinish = false;  // set by every factory

    // --- state ----------------------------------------------------------------------------------
    bool isPlaying = false;
    bool isDestroyed = false;  // removed or being removed; reuse lookups skip it
    engine::Ref<engine::UIRect> rectT;
    engine::Ref<engine::Drawable> visual;
    engine::Ref<engine::AlphaGroup> alphaGroup;
    bool alphaGroupAdded = false;

    // Called with the target node when a one-shot run ends; callers Set (replace) or Add.
    FinishedHandlers OnAnimationFinished;

    // Starts a run: resolves the target (an error and nothing else when it is missing), reads the
    // start value when useCurrentFrom, writes it when startOnFirstFrame, then starts at once or
    // after startDelay. Never checks isPlaying: a running tween restarts.
    void Play();
    // Stops advancing; the property stays where it is. A pending delayed start still fires.
    void Stop() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying; }

    void Start() override;
    void Update() override;

    // --- steps of a run (public for tests and the framework's own effects) -----------------------
    // Writes the property for `time` seconds into the run.
    void UpdateAnimation(float time);
    // Eased progress for `time` seconds into the run (time capped at duration; 1 when duration is 0).
    float GetLerpT(float time) const;
    // Interpolated value for eased progress t (not clamped; colours clamp t to 0..1).
    float GetValue(float t) const;
    engine::Rgba GetColorValue(float t) const;
    // Writes / reads the property of `type`, keeping the other components as they are now.
    void SetValue(float value);
    void SetColorValue(const engine::Rgba& value);
    void SetFromValue();
    // Resolves the target of `type` (adds a ray-transparent alpha group for Alpha when missing).
    void Init();
    // True when the target of `type` is there; otherwise logs a "[UIAnimation]" error.
    bool Check() const;
    // Removes this tween (at the end of the frame) and the alpha group it added.
    void DestroyAnimation();

    // --- lookups --------------------------------------------------------------------------------
    static void PlayAllById(engine::Node* node, const std::string& animationId);
    static void StopAllById(engine::Node* node, const std::string& animationId);
    // The node's first tween of that type, removed ones included; nullptr when none.
    static UIAnimation* GetAnimation(engine::Node* node, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(engine::Node* node, const std::string& id);
    static void DestroyAllAnimations(engine::Node* node);
    // Another component takes `group` over: the node's tweens that added it no longer remove it.
    static void KeepAlphaGroup(engine::Node& node, const engine::AlphaGroup& group);

    // The node's first live tween of that type, or a new one.
    static UIAnimation* GetUIAnimation(engine::Node* node, Type type);
    // GetUIAnimation, then duration, useCurrentFrom and destroyOnFinish = true.
    static UIAnimation* CreateUIAnimation(engine::Node* node, Type type, float duration, bool useCurrentFrom);
    // A number tween on a node; `from` is used only when useCurrentFrom is false. nullptr (with an
    // error) for a null node or for Color.
    static UIAnimation* CreateAnimation(Type type, engine::Node* node, bool useCurrentFrom, float from, float to,
                                        float duration);
    static UIAnimation* CreateColorAnimation(engine::Node* node, bool useCurrentFrom, const engine::Rgba& from,
                                             const engine::Rgba& to, float duration);

    // --- factories: short form starts from the current value, long form from `from` -------------
    // Each returns nullptr with an error when given no target.
    static UIAnimation* PositionX(engine::UIRect* rect, float to, float duration);
    static UIAnimation* PositionX(engine::UIRect* rect, float from, float to, float duration);
    static UIAnimation* PositionY(engine::UIRect* rect, float to, float duration);
    static UIAnimation* PositionY(engine::UIRect* rect, float from, float to, float duration);
    static UIAnimation* ScaleX(engine::UIRect* rect, float to, float duration);
    static UIAnimation* ScaleX(engine::UIRect* rect, float from, float to, float duration);
    static UIAnimation* ScaleY(engine::UIRect* rect, float to, float duration);
    static UIAnimation* ScaleY(engine::UIRect* rect, float from, float to, float duration);
    static UIAnimation* RotationZ(engine::UIRect* rect, float to, float duration);
    static UIAnimation* RotationZ(engine::UIRect* rect, float from, float to, float duration);
    static UIAnimation* Width(engine::UIRect* rect, float to, float duration);
    static UIAnimation* Width(engine::UIRect* rect, float from, float to, float duration);
    static UIAnimation* Height(engine::UIRect* rect, float to, float duration);
    static UIAnimation* Height(engine::UIRect* rect, float from, float to, float duration);
    static UIAnimation* Alpha(engine::Node* node, float to, float duration);
    static UIAnimation* Alpha(engine::Node* node, float from, float to, float duration);
    static UIAnimation* Color(engine::Drawable* drawable, const engine::Rgba& to, float duration);
    static UIAnimation* Color(engine::Drawable* drawable, const engine::Rgba& from, const engine::Rgba& to,
                              float duration);

    // Fades the label out over half of `duration`, sets its text, and fades it back in over the
    // other half (both EaseOut).
    static void SwapText(engine::Text* label, const std::string& text, float duration);

    // The enum name of a type ("PositionX"), for log texts.
    static const char* TypeName(Type type);

private:
    engine::Routine PlayAnimationAfterDelay(float delay);
    void PlayAnimation() {
        isPlaying = true;
        elapsedTime = 0.0f;
    }
    bool IsColor() const { return type == Type::Color; }
};

}  // namespace Quarrytone
