#pragma once
// The first-run hint's motion: moves a hand around a circle about its node's centre (the screen
// centre, around which the player turns the maze), counter-clockwise, once every secondsPerTurn
// seconds of real time, starting at the bottom each time the hint is switched on. The game
// controller decides when the hint shows (it switches the node on and off).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class UIRect;
}

namespace Quarrytone::Tumblewick {

class TurnHint : public engine::Component {
public:
    engine::Ref<engine::UIRect> hand;  // placed with its pivot on the circle
    float radius = 300.0f;             // canvas units
    float secondsPerTurn = 2.4f;

    float angleDegrees = 0.0f;  // where the hand is, counter-clockwise from the right

    void OnEnable() override;
    void Update() override;

    void RemapReferences(const engine::CloneMap& map) override { hand = map.Remap(hand); }

private:
    void PlaceHand();
};

}  // namespace Quarrytone::Tumblewick
