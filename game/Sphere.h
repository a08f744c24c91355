#pragma once
// A ball. In play it rolls under physics inside its maze (a child of the maze node); once counted
// out it flies in a straight line, physics off, to the centre of the next maze and rests there.
// The flight leaves at the speed of a straight, even flight and slows into its landing.

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class Material;
}

namespace Quarrytone::Tumblewick {

class Sphere : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.75f;

    // Share of the way flown after `t` (0..1) of the flight time: t + t^2 - t^3. It starts at the
    // even speed (slope 1, so a ball leaving its maze does not hitch), peaks at 4/3 of it a third
    // of the way in and lands at rest (slope 0); it never runs back (slope (1 + 3t)(1 - t) >= 0).
    static float FlightProgress(float t) { return t + t * t - t * t * t; }

    bool isAnimating = false;
    engine::Vec3 fromPos{0.0f};
    engine::Vec3 toPos{0.0f};
    float timer = 0.0f;
    std::function<void()> finishedCallback;
    int Index = 0;          // position in the game's list of active balls when it was placed
    int LevelObjIndex = 0;  // the level object it was placed into

    // Advances a flight; at its end calls finishedCallback once.
    void Update() override;

    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    // Puts the ball under physics again: collider on, rigid body dynamic, and a flight it was on
    // is over (it moves the ball no further and its callback never runs).
    void ResetObj();
    // Starts a flight from the current world position to `toPosition` (world), physics off; the
    // ball leaves its parent and keeps its place.
    void AnimateTo(const engine::Vec3& toPosition, std::function<void()> finished);
};

}  // namespace Quarrytone::Tumblewick
