#pragma once
// Whether the starting grid of balls (the layout the game places them in, level/BallLayout.h)
// fits inside a maze's start room: every ball's centre inside the room and no ball touching a
// built wall piece. A ball touches a piece when the distance from its centre to the piece's
// cross-section outline (a convex quad) is below its radius; walls span the whole depth the
// balls are stacked in, so the test is done in the maze plane.

#include <string>

#include "tools/level/MazeModel.h"

namespace Quarrytone::Tumblewick {

class BallFit {
public:
    struct Result {
        bool fits = true;
        int failingCount = 0;       // smallest ball count that does not fit (0 when all fit)
        int failingBall = -1;       // ordinal of the first bad ball of that count, from 0 (-1: none)
        engine::Vec2 failingPosition{0.0f};
        std::string reason;         // what is wrong with that ball
        float clearance = 0.0f;     // least distance from a ball's surface to a wall, over all counts
    };

    // Distance from p to a convex quad (its outline and inside); 0 inside. Either winding.
    static float DistanceToQuad(engine::Vec2 p, const MazeModel::Quad& quad);

    // Checks every ball count from 1 to maxCount.
    static Result Check(const MazeModel& maze, int maxCount, float ballSize, float wallLength);
};

}  // namespace Quarrytone::Tumblewick
