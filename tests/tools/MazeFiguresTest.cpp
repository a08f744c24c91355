// The figures the level tool derives from a maze: its symmetries and how many walls two mazes of
// one shape differ in once turned or mirrored, and the way out (length, rooms crossed) with the
// dead ends, on small hand-made mazes of each kind.

#include <gtest/gtest.h>

#include "level/LevelData.h"
#include "tools/level/MazePaths.h"
#include "tools/level/MazeSimilarity.h"

namespace {

using namespace Quarrytone::Tumblewick;

MazeModel Model(const char* json) {
    LevelData level(LevelFile::FromText("case.json", json));
    std::optional<MazeModel> maze = MazeModel::Build(level, MazeSettings{});
    EXPECT_TRUE(maze.has_value()) << json;
    return maze ? std::move(*maze) : MazeModel{};
}

TEST(MazeFiguresTest, EachGridHasTheSymmetriesOfItsShape) {
    EXPECT_EQ(MazeSimilarity::Symmetries(Model(R"({"levelType":0,"numInnerRings":1,"numStraightWalls":6})")).size(), 12u);
    EXPECT_EQ(MazeSimilarity::Symmetries(Model(R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":2})")).size(), 8u);
    EXPECT_EQ(MazeSimilarity::Symmetries(Model(R"({"levelType":2,"innerTriangleSize":3,"numOuterTriangles":2})")).size(), 6u);
}

TEST(MazeFiguresTest, TurnedOrMirroredMazesDoNotDifferAndOthersDo) {
    struct Case {
        const char* what;
        const char* a;
        const char* b;
        int differing;
    };
    const Case cases[] = {
        {"circle turned by a section", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedCircleSections":"0_0_1_0"})",
         R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedCircleSections":"0_1_1_1"})", 0},
        {"circle with its exit a section further", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedCircleSections":"0_0_1_0"})",
         R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedCircleSections":"0_0_1_1"})", 2},
        {"square turned a quarter", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,"removedVertSections":"0_1_1_1"})",
         R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,"removedHorSections":"1_0_1_1"})", 0},
        {"square with its exit in a corner cell", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,"removedVertSections":"0_1_1_1"})",
         R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,"removedVertSections":"0_0_1_1"})", 2},
        {"triangle mirrored", R"({"levelType":2,"innerTriangleSize":1,"numOuterTriangles":1,"removedLeftWalls":"1_2_1_1","removedRightWalls":"1_1"})",
         R"({"levelType":2,"innerTriangleSize":1,"numOuterTriangles":1,"removedRightWalls":"1_2_1_3","removedLeftWalls":"1_3"})", 0},
        {"triangle turned a third", R"({"levelType":2,"innerTriangleSize":1,"numOuterTriangles":1,"removedBottomWalls":"1_2"})",
         R"({"levelType":2,"innerTriangleSize":1,"numOuterTriangles":1,"removedLeftWalls":"1_2"})", 0},
        {"different shapes", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1})",
         R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":2})", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MazeModel a = Model(c.a);
        const MazeModel b = Model(c.b);
        EXPECT_EQ(MazeSimilarity::DifferingWalls(a, b, MazeSimilarity::Symmetries(a)), c.differing);
    }
}

TEST(MazeFiguresTest, TheWayOutAndTheDeadEnds) {
    // Straight out of a one-band circle: the inner ring (radius 1), then the outer one (radius 6).
    const PathFigures straight = MazePaths::Measure(Model(R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedCircleSections":"0_0_1_0"})"));
    EXPECT_TRUE(straight.wayOut);
    EXPECT_FLOAT_EQ(straight.length, 6.0f);
    EXPECT_EQ(straight.roomsCrossed, 1);
    EXPECT_EQ(straight.exits, 1);
    EXPECT_EQ(straight.deadEnds, 0);

    // Round through two radial walls to the exit two sections on: three rooms, a longer way.
    const PathFigures round = MazePaths::Measure(Model(R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,
        "removedCircleSections":"0_0_1_2","removedStraightSections":"0_1_0_2"})"));
    EXPECT_TRUE(round.wayOut);
    EXPECT_EQ(round.roomsCrossed, 3);
    EXPECT_GT(round.length, straight.length);

    // Square 3 x 3: the room opens left into (0, 1), which opens up to (0, 0) (the way out on the
    // left) and down to (0, 2), a dead end.
    const PathFigures branch = MazePaths::Measure(Model(R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,
        "removedVertSections":"1_1_0_0","removedHorSections":"0_1_0_2"})"));
    EXPECT_TRUE(branch.wayOut);
    EXPECT_EQ(branch.roomsCrossed, 2);
    EXPECT_EQ(branch.reachableRooms, 3);
    EXPECT_EQ(branch.deadEnds, 1);
    EXPECT_DOUBLE_EQ(branch.Branching(), 1.0 / 3.0);

    const PathFigures closed = MazePaths::Measure(Model(R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,"removedVertSections":"0_1"})"));
    EXPECT_FALSE(closed.wayOut);
    EXPECT_EQ(closed.exits, 1);
    EXPECT_EQ(closed.reachableRooms, 0);
}

}  // namespace
