#pragma once
// The look of an exit, as flat geometry on the back plate: a lip the width of the wall where the
// outer wall is missing, and outward arrows (one per 2.5 units of opening) just past it, so a player
// sees where the way out is without trying. Triangles face -z (toward the camera), clockwise.

#include <cstdint>
#include <vector>

#include "level/ExitOpenings.h"
#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

class ExitMarkerMesh {
public:
    // Appends the marker of `opening` at depth z; halfThickness is half the wall's thickness.
    static void Build(const ExitOpening& opening, float halfThickness, float z, std::vector<engine::Vec3>& vertices,
                      std::vector<std::uint32_t>& triangles);
    // Arrows an opening of that width gets.
    static int ArrowCount(float width);
};

}  // namespace Quarrytone::Tumblewick
