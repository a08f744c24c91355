#pragma once
// The arithmetic of steering by tilt: where the world's down points inside a turned maze, how far
// to turn the maze so that down swings toward a wanted direction, and which ball to steer. The
// maze lies in its local x-y plane and turns about its local z axis; a positive turn moves its x
// axis toward its y axis, which swings the world's down, seen from the maze, the other way.

#include <span>

#include "platform/core/Math.h"

namespace autoplay {

class TiltSteering {
public:
    // The world's down (0, -1, 0) in the maze node's local x-y plane, as a unit vector; (0, 0) when
    // down runs along the maze's axis (a maze lying flat).
    static engine::Vec2 LocalGravity(const engine::Quat& mazeWorldRotation);

    // Degrees to turn the maze about its local z axis so that local gravity `gravity` swings toward
    // `desired`, limited to +-maxDegrees. Zero when either vector is (0, 0).
    static float TurnToward(engine::Vec2 gravity, engine::Vec2 desired, float maxDegrees);

    // `v` turned by `degrees`, counter-clockwise in the x-y plane.
    static engine::Vec2 Rotate(engine::Vec2 v, float degrees);

    // The ball to steer alone: the one nearest the way out (the leader), among those still inside
    // (remaining[i] > 0; < 0 marks a ball not in play, 0 one already outside). The current choice
    // `current` is kept unless another ball is nearer by more than `margin`. -1 when no ball is
    // still inside.
    static int ChooseLeader(std::span<const float> remaining, int current, float margin);
};

}  // namespace autoplay
