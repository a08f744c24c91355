#pragma once
// The line along the middle of a maze's outer wall, as a closed convex polygon counter-clockwise
// seen looking along +z (x right, y up), in the space its walls are built in (the maze node for
// circle and square mazes, the triangle's container for triangle mazes). The balls leave the maze
// where this line is not covered by a wall.

#include <vector>

#include "level/LevelData.h"
#include "level/MazeSettings.h"
#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

class MazeOutline {
public:
    // Circle: the outermost ring (radius circleLevelSize) as a regular polygon of
    // `circleSegments` corners (at least 8); square: the grid's border at +-squareLevelSize;
    // triangle: the triangle's three corners. Empty for an unknown kind.
    static std::vector<engine::Vec2> Of(LevelData::Type type, const MazeSettings& settings, int circleSegments = 720);

    // The polygon pushed out by `distance` with rounded corners (each corner an arc of steps of at
    // most `maxStepDegrees`): the outline of everything within `distance` of the polygon.
    static std::vector<engine::Vec2> RoundedOffset(const std::vector<engine::Vec2>& polygon, float distance,
                                                   float maxStepDegrees = 10.0f);
};

}  // namespace Quarrytone::Tumblewick
