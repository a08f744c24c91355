// Whether the starting grid of balls fits in the start room: the point-to-wall distance, the
// first ball count that touches a wall or leaves the room, and the clearance of a fitting room.

#include <gtest/gtest.h>

#include <cmath>

#include "level/LevelData.h"
#include "tools/level/BallFit.h"

namespace {

using engine::Vec2;
using Quarrytone::Tumblewick::BallFit;
using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::MazeModel;
using Quarrytone::Tumblewick::MazeSettings;

TEST(BallFitTest, DistanceToAConvexQuadInEitherWinding) {
    const MazeModel::Quad clockwise = {Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)};
    const MazeModel::Quad counterClockwise = {clockwise[3], clockwise[2], clockwise[1], clockwise[0]};
    // A parallelogram like a triangle maze's slanted wall.
    const MazeModel::Quad slanted = {Vec2(0, 0), Vec2(1, 2), Vec2(2, 2), Vec2(1, 0)};
    struct Case {
        Vec2 p;
        const MazeModel::Quad* quad;
        float distance;
    };
    const Case cases[] = {
        {{0, 0}, &clockwise, 0.0f},          // inside
        {{0, 1}, &clockwise, 0.0f},          // on an edge
        {{3, 0}, &clockwise, 2.0f},          // beside an edge
        {{2, 2}, &clockwise, std::sqrt(2.0f)},  // beyond a corner
        {{3, 0}, &counterClockwise, 2.0f},
        {{0.5f, 0.5f}, &slanted, 0.0f},
        {{0, 1}, &slanted, 1.0f / std::sqrt(5.0f)},  // off the long edge (0,0)-(1,2): |(1,2) x (0,1)| / sqrt 5
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BallFit::DistanceToQuad(c.p, *c.quad), c.distance, 1e-5f) << c.p.x << ", " << c.p.y;
    }
}

// A circle maze with one band of four closed sections.
std::optional<MazeModel> ClosedCircle(LevelData& level, const MazeSettings& settings) {
    return MazeModel::Build(level, settings);
}

TEST(BallFitTest, ClassDefaultInnerRingIsTooSmallForThirtyThreeBalls) {
    LevelData level(LevelFile::FromText("c.json", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4})"));
    const MazeSettings settings;  // circleInnerSize 1: inner face of ring 0 at 0.75
    const auto maze = ClosedCircle(level, settings);
    ASSERT_TRUE(maze);
    // 32 balls: 16 per layer on a 4 x 4 grid, corners 0.375 x sqrt 2 = 0.53 out, + radius 0.125 = 0.66.
    // 33 balls: 17 per layer on a 5 x 5 grid; ball 0 at (-0.5, -0.5) reaches 0.707 + 0.125 = 0.83,
    // past the ring's inner face (0.75 x cos 4.5 degrees = 0.748 at the middle of a chord).
    const BallFit::Result result = BallFit::Check(*maze, 150, 0.25f, 0.35f);
    EXPECT_FALSE(result.fits);
    EXPECT_EQ(result.failingCount, 33);
    EXPECT_EQ(result.failingBall, 0);
    EXPECT_NEAR(result.failingPosition.x, -0.5f, 1e-6f);
    EXPECT_NEAR(result.failingPosition.y, -0.5f, 1e-6f);
    EXPECT_EQ(result.reason, "touches a wall");
}

TEST(BallFitTest, InnerRingOfTwoHoldsOneHundredFiftyBalls) {
    LevelData level(LevelFile::FromText("c.json", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4})"));
    MazeSettings settings;
    settings.circleInnerSize = 2.0f;
    const auto maze = ClosedCircle(level, settings);
    ASSERT_TRUE(maze);
    const BallFit::Result result = BallFit::Check(*maze, 150, 0.25f, 0.35f);
    EXPECT_TRUE(result.fits) << result.reason;
    // The corner balls at (+-1, +-1) lie towards piece corners (225 degrees is 25 steps of 9) on the
    // inner face's circle of 1.75; the nearest points are on the chords beside the corner, whose
    // lines are 4.5 degrees off: (1.75 - sqrt 2) x cos 4.5 degrees - 0.125 = 0.20976.
    EXPECT_NEAR(result.clearance, 0.20976f, 1e-4f);
}

TEST(BallFitTest, BallsOutsideAnUnwalledStartRoomAreRefused) {
    // No sections: no wall at all, so only the room's radius of 0.9 limits the grid. 72 balls
    // (36 per layer, 6 x 6) reach 0.625 x sqrt 2 = 0.88; 73 balls (37, 7 x 7) start at
    // (-0.75, -0.75), 1.06 from the centre.
    LevelData level(LevelFile::FromText("c.json", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":0})"));
    MazeSettings settings;
    settings.circleInnerSize = 0.9f;
    const auto maze = ClosedCircle(level, settings);
    ASSERT_TRUE(maze);
    const BallFit::Result result = BallFit::Check(*maze, 150, 0.25f, 0.35f);
    EXPECT_FALSE(result.fits);
    EXPECT_EQ(result.failingCount, 73);
    EXPECT_EQ(result.reason, "lies outside the start room");
}

}  // namespace
