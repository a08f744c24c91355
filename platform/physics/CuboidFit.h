#pragma once
// Recognising a rectangular cuboid among a hull's corners, so that a collider can be a box.
//
// A ball meets a box through Bullet's analytic sphere-box test instead of the general convex
// (GJK) test a hull needs, at a fraction of the cost; square mazes' wall pieces are such cuboids.

#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct Cuboid {
    Vec3 centre{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box axes to the corners' axes
    Vec3 halfExtents{0.0f};                 // along the box's own x, y and z
};

// True when `corners` are exactly the eight corners of a rectangular cuboid (in any order, within
// float rounding of their coordinates); `out` then holds it. The box's axes are matched to the
// corners' axes they lie nearest, so an axis-aligned cuboid gets the identity rotation exactly.
// False, leaving `out` unspecified, for anything else (a slanted prism, a trapezoid, a flat box).
bool FitCuboid(const std::vector<Vec3>& corners, Cuboid& out);

}  // namespace engine
