#pragma once
// Base of the framework's UI components: quick access to the node's UI rectangle and alpha group,
// and three attention effects made of tweens (a horizontal shake, a pulse of the scale, a twist
// about z). Each effect is a routine of this component; starting one again stops the running one
// and starts over from wherever the node stands.

#include "platform/core/AlphaGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone {

class UIComponentBase : public engine::Component {
public:
    engine::RoutineHandle shakeRoutine;
    engine::RoutineHandle pulseRoutine;
    engine::RoutineHandle twistRoutine;

    // The node's UI rectangle, looked up at every read; nullptr when it has none.
    engine::UIRect* RectT() const;
    // The node's alpha group, cached; one with default settings is added when the node has none.
    // A group a tween had added for itself becomes the node's and outlives that tween.
    engine::AlphaGroup* CG();

    // Swings the anchored x between origX - shakeForce and origX + shakeForce, shakeAmount steps
    // of shakeAnimDuration seconds each, then back to origX.
    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    // pulseAmount times: scale to origScale * pulseForce and back, each half pulseAnimDuration / 2.
    void Pulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    // Turns about z: 0 -> -F, then twistAmount legs between -F and +F, then back to 0, each leg
    // twistAnimDuration seconds (F = twistForce, degrees).
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);

protected:
    engine::Routine StartShake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    engine::Routine StartPulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    engine::Routine StartTwist(int twistAmount, float twistForce, float twistAnimDuration);
    void ShakeLeft(float origX, float animDuration, float shakeForce);
    void ShakeRight(float origX, float animDuration, float shakeForce);

private:
    engine::Ref<engine::AlphaGroup> alphaGroup_;
};

}  // namespace Quarrytone
