/*
 * Advances an angle by the frame time and turns it into the hand's offset, also on enabling, so
 * the hand starts at the bottom at once.
 */
#include "screens/TurnHint.h"

#include <cmath>

#include "platform/core/FrameTime.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone::Tumblewick {

void TurnHint::OnEnable() {
    angleDegrees = -90.0f;
    PlaceHand();
}

void TurnHint::Update() {
    // A frame of 0.1 s at 2.4 s per turn adds 15 degrees.
    if (secondsPerTurn > 0.0f) angleDegrees = std::fmod(angleDegrees + 360.0f * Time().frameDeltaTime / secondsPerTurn, 360.0f);
    PlaceHand();
}

void TurnHint::PlaceHand() {
    engine::UIRect* rect = hand.Get();
    if (!rect) return;
    const float a = angleDegrees * 3.14159265f / 180.0f;
    rect->anchoredPosition = {radius * std::cos(a), radius * std::sin(a)};
}

}  // namespace Quarrytone::Tumblewick
