// The steering autoplayer's arithmetic: the distance field over a small hand-made maze, the tilt
// that swings gravity toward a wanted direction, and the choice of the ball to steer.

#include <gtest/gtest.h>

#include <vector>

#include "autoplay/MazeFlowField.h"
#include "autoplay/TiltSteering.h"

namespace {

using autoplay::MazeFlowField;
using autoplay::TiltSteering;
using engine::Vec2;

MazeFlowField::Outline Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A 4 x 4 room (walls 0.2 thick) with its only way out in the right wall at -0.3 < y < 0.3, split
// by a divider up the middle that leaves a passage only at its top (1.0 < y < 1.8). A ball in the
// left half must climb over the divider's end and come down the right half to get out.
std::vector<MazeFlowField::Outline> DividedRoom(bool openRight = true) {
    std::vector<MazeFlowField::Outline> walls{
        Box(-2.0f, -2.0f, 2.0f, -1.8f),   // bottom
        Box(-2.0f, 1.8f, 2.0f, 2.0f),     // top
        Box(-2.0f, -2.0f, -1.8f, 2.0f),   // left
        Box(1.8f, 0.3f, 2.0f, 2.0f),      // right, above the way out
        Box(-0.1f, -1.8f, 0.1f, 1.0f),    // divider
    };
    walls.push_back(openRight ? Box(1.8f, -2.0f, 2.0f, -0.3f) : Box(1.8f, -2.0f, 2.0f, 0.3f));
    return walls;
}

TEST(MazeFlowFieldTest, DistanceFallsAlongTheWayOutAndEndsOutside) {
    MazeFlowField field;
    ASSERT_TRUE(field.Build(DividedRoom(), 0.1f, 0.05f));
    EXPECT_EQ(field.SealedCells(), 0u);

    const Vec2 start(-1.0f, -1.0f);
    // The way round the divider's top: about 2.6 up to (0, 1.4), then about 2.5 down to the exit,
    // far more than the 3 units in a straight line through the divider.
    EXPECT_GT(field.Distance(start), 4.5f);
    EXPECT_LT(field.Distance(start), 6.5f);
    EXPECT_GT(field.Distance(start), field.Distance({1.0f, -1.0f}));
    EXPECT_FLOAT_EQ(field.Distance({3.0f, 0.0f}), 0.0f);
    EXPECT_TRUE(field.IsOutside({2.3f, 0.0f}));
    EXPECT_FALSE(field.IsOutside({1.0f, 0.0f}));

    // From the left half the way leads up, not toward the divider on the right.
    const Vec2 first = field.Direction(start, 0.5f);
    EXPECT_GT(first.y, 0.8f);

    // Walking waypoint to waypoint: the distance falls every step and the walk gets out.
    Vec2 p = start;
    float last = field.Distance(p);
    bool out = false;
    bool crossedTop = false;
    for (int step = 0; step < 60 && !out; ++step) {
        p = field.Waypoint(p, 0.5f);
        const float d = field.Distance(p);
        ASSERT_LT(d, last) << "step " << step << " at (" << p.x << ", " << p.y << ")";
        last = d;
        crossedTop = crossedTop || (p.x > -0.1f && p.x < 0.1f && p.y > 1.0f);
        out = field.IsOutside(p);
    }
    EXPECT_TRUE(out);
    EXPECT_TRUE(crossedTop) << "the walk went round the divider's end";
    // Outside, a ball is sent straight away from the maze's centre.
    const Vec2 away = field.Direction({2.5f, 0.1f}, 0.5f);
    EXPECT_GT(away.x, 0.99f);
}

TEST(MazeFlowFieldTest, ABallAgainstAWallReadsAsItsCorridorAndIsLedOff) {
    MazeFlowField field;
    ASSERT_TRUE(field.Build(DividedRoom(), 0.1f, 0.05f));
    // Just inside the divider's grown margin on the left: no free path starts here.
    const Vec2 touching(-0.17f, -1.0f);
    const Vec2 open(-0.4f, -1.0f);
    EXPECT_NEAR(field.Distance(touching), field.Distance(open), 0.5f);
    // The first waypoint leaves the margin on the left side, never through the divider.
    const Vec2 w = field.Waypoint(touching, 0.3f);
    EXPECT_LT(w.x, -0.2f);
    EXPECT_LT(field.Distance(w), field.Distance(touching));
}

TEST(MazeFlowFieldTest, SealedRoomAndNothingToBuildFrom) {
    MazeFlowField sealed;
    ASSERT_TRUE(sealed.Build(DividedRoom(false), 0.1f, 0.05f));
    EXPECT_GT(sealed.SealedCells(), 1000u);
    // Still a finite distance that leads somewhere, not a hole in the field.
    const float d = sealed.Distance({1.0f, 0.0f});
    EXPECT_GT(d, 0.0f);
    EXPECT_LT(d, 10.0f);

    MazeFlowField none;
    EXPECT_FALSE(none.Build({}, 0.1f, 0.05f));
    EXPECT_FALSE(none.Build(std::vector<MazeFlowField::Outline>{{{0.0f, 0.0f}, {1.0f, 1.0f}}}, 0.1f, 0.05f))
        << "a flat outline has no area";
    EXPECT_FALSE(none.Build(DividedRoom(), 0.1f, 0.0f));
    EXPECT_FALSE(none.Valid());
    EXPECT_FLOAT_EQ(none.Distance({0.0f, 0.0f}), 0.0f);
}

TEST(MazeFlowFieldTest, ProgressRewardsTheWayOutAndPunishesTheWayIn) {
    MazeFlowField field;
    ASSERT_TRUE(field.Build(DividedRoom(), 0.1f, 0.05f));
    const Vec2 p(1.0f, -1.5f);  // right half, below the way out
    EXPECT_GT(field.Progress(p, {0.0f, 1.0f}, 0.5f), 0.3f);    // up toward the exit's height
    EXPECT_LT(field.Progress(p, {0.0f, -1.0f}, 0.5f), -0.1f);  // down to the floor, away from it
    // Against the divider a push to the left slides nowhere: no progress either way.
    EXPECT_NEAR(field.Progress({0.25f, -1.0f}, {-1.0f, 0.0f}, 0.5f), 0.0f, 0.15f);
}

TEST(MazeFlowFieldTest, ConvexHullAndDistance) {
    const std::vector<Vec2> hull =
        MazeFlowField::ConvexHull({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}});
    ASSERT_EQ(hull.size(), 4u) << "inner and collinear points dropped";
    EXPECT_FLOAT_EQ(MazeFlowField::DistanceToConvex(hull, {0.5f, 0.5f}), 0.0f);
    EXPECT_FLOAT_EQ(MazeFlowField::DistanceToConvex(hull, {2.0f, 0.5f}), 1.0f);
    EXPECT_NEAR(MazeFlowField::DistanceToConvex(hull, {2.0f, 2.0f}), 1.41421356f, 1e-5f);
}

TEST(TiltSteeringTest, LocalGravityOfATurnedMaze) {
    struct Case {
        const char* name;
        engine::Quat rotation;
        Vec2 expected;
    };
    const Case cases[] = {
        {"upright", engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), {0.0f, -1.0f}},
        // x turned toward y by 90 degrees: the world's down now lies along the maze's -x.
        {"quarter turn", engine::QuatFromAxisAngle({0.0f, 0.0f, 1.0f}, 90.0f), {-1.0f, 0.0f}},
        {"half turn", engine::QuatFromAxisAngle({0.0f, 0.0f, 1.0f}, 180.0f), {0.0f, 1.0f}},
        {"lying flat", engine::QuatFromAxisAngle({1.0f, 0.0f, 0.0f}, 90.0f), {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vec2 g = TiltSteering::LocalGravity(c.rotation);
        EXPECT_NEAR(g.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(g.y, c.expected.y, 1e-5f) << c.name;
    }
}

TEST(TiltSteeringTest, TurningByTheAnswerSwingsGravityTowardTheWish) {
    const engine::Vec3 z(0.0f, 0.0f, 1.0f);
    const float starts[] = {0.0f, 37.0f, 160.0f, -100.0f};
    const Vec2 wishes[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-0.6f, -0.8f}, {0.6f, -0.8f}};
    for (const float start : starts) {
        for (const Vec2 wish : wishes) {
            const engine::Quat q = engine::QuatFromAxisAngle(z, start);
            const Vec2 before = TiltSteering::LocalGravity(q);
            // Unlimited: one turn lands on the wish.
            const float full = TiltSteering::TurnToward(before, wish, 360.0f);
            const Vec2 after = TiltSteering::LocalGravity(q * engine::QuatFromAxisAngle(z, full));
            EXPECT_NEAR(glm::dot(after, wish), 1.0f, 1e-4f) << start << " to (" << wish.x << ", " << wish.y << ")";
            // Limited: at most the limit, and closer than before unless already there.
            const float step = TiltSteering::TurnToward(before, wish, 5.0f);
            EXPECT_LE(std::abs(step), 5.0f);
            const Vec2 stepped = TiltSteering::LocalGravity(q * engine::QuatFromAxisAngle(z, step));
            EXPECT_GE(glm::dot(stepped, wish), glm::dot(before, wish) - 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(TiltSteering::TurnToward({0.0f, 0.0f}, {1.0f, 0.0f}, 90.0f), 0.0f);
}

TEST(TiltSteeringTest, ChoosesTheLeader) {
    struct Case {
        const char* name;
        std::vector<float> remaining;
        int current;
        float margin;
        int expected;
    };
    const std::vector<Case> cases = {
        {"nearest the way out", {4.0f, 1.0f, 3.0f}, -1, 0.0f, 1},
        {"current kept within the margin", {4.0f, 1.0f, 3.0f}, 2, 3.0f, 2},
        {"current dropped beyond the margin", {4.0f, 1.0f, 5.0f}, 2, 3.0f, 1},
        {"current kept on a tie", {2.0f, 2.0f}, 1, 0.0f, 1},
        {"current no longer in play", {2.0f, -1.0f, 3.0f}, 1, 100.0f, 0},
        {"balls already outside need no steering", {0.0f, 2.0f, 0.0f}, 0, 100.0f, 1},
        {"none inside", {-1.0f, 0.0f}, 0, 0.0f, -1},
        {"no balls", {}, -1, 0.0f, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(TiltSteering::ChooseLeader(c.remaining, c.current, c.margin), c.expected) << c.name;
}

}  // namespace
