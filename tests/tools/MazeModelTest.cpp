// The maze as rooms and walls: whether the start room connects to the outside through the walls
// a file leaves out, for small hand-made mazes of each kind (which index opens which wall), the
// exits named on the outer border, and the wall-piece counts of the example mazes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelData.h"
#include "platform/core/Log.h"
#include "tools/level/MazeModel.h"

namespace {

using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::MazeModel;
using Quarrytone::Tumblewick::MazeSettings;

std::optional<MazeModel> Model(LevelData& level, const MazeSettings& settings = {}) {
    return MazeModel::Build(level, settings);
}

struct PathCase {
    const char* what;
    const char* json;
    int wallsToOutside;  // -1: no way out
    std::vector<std::string> exits;
};

TEST(MazeModelTest, StartRoomReachesTheOutsideOnlyThroughLeftOutWalls) {
    const PathCase cases[] = {
        // Circle, one band of four sections. Radial wall j stands between sections j - 1 and j.
        {"circle: gaps in different sections, radial walls stand", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,
          "removedCircleSections":"0_0_1_2"})", -1, {"ring 1 section 2"}},
        {"circle: around through radial walls 1 and 2", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,
          "removedCircleSections":"0_0_1_2","removedStraightSections":"0_1_0_2"})", 4, {"ring 1 section 2"}},
        {"circle: radial wall 0 joins section 3 to section 0", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,
          "removedCircleSections":"0_0_1_3","removedStraightSections":"0_0"})", 3, {"ring 1 section 3"}},
        {"circle: a single ring opens straight outside", R"({"levelType":0,"numInnerRings":-1,"numStraightWalls":4,
          "removedCircleSections":"0_1"})", 1, {"ring 0 section 1"}},
        {"circle: two bands, gaps lined up", R"({"levelType":0,"numInnerRings":1,"numStraightWalls":4,
          "removedCircleSections":"0_0_1_0_2_0"})", 3, {"ring 2 section 0"}},
        {"circle: two bands, middle ring gap in another section", R"({"levelType":0,"numInnerRings":1,"numStraightWalls":4,
          "removedCircleSections":"0_0_1_1_2_0"})", -1, {"ring 2 section 0"}},
        // Square, 3 x 3 cells with the middle cell (1, 1) as the room.
        {"square: border open, room closed", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,
          "removedVertSections":"0_1"})", -1, {"left border row 1"}},
        {"square: room opens left into cell (0, 1), then out", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,
          "removedVertSections":"0_1_1_1"})", 2, {"left border row 1"}},
        {"square: out through the bottom", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,
          "removedHorSections":"1_2_1_3"})", 2, {"bottom border column 1"}},
        {"square: 2 x 2 room opens at its top-left cell", R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":1,
          "removedHorSections":"1_1_1_0"})", 2, {"top border column 1"}},
        // Triangle of 4 rows with the one-cell inner triangle (1, 1); tables are indexed [r][r + i].
        {"triangle: gap (1, 0) into cell (1, 0), out on the left", R"({"levelType":2,"innerTriangleSize":1,"numOuterTriangles":1,
          "removedLeftWalls":"1_2_1_1","removedRightWalls":"1_1"})", 3, {"left side row 1"}},
        {"triangle: the gap (1, 0) stays closed to cell (1, 0)", R"({"levelType":2,"innerTriangleSize":1,"numOuterTriangles":1,
          "removedLeftWalls":"1_2_1_1"})", -1, {"left side row 1"}},
        {"triangle: down into gap (0, 1), cell (0, 1), out through the base", R"({"levelType":2,"innerTriangleSize":1,
          "numOuterTriangles":1,"removedBottomWalls":"1_2_0_1","removedRightWalls":"0_1"})", 3, {"base cell 1"}},
        {"triangle: right into gap (1, 1), cell (1, 2), out on the right", R"({"levelType":2,"innerTriangleSize":1,
          "numOuterTriangles":1,"removedRightWalls":"1_2_1_3","removedLeftWalls":"1_3"})", 3, {"right side row 1"}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        LevelData level(LevelFile::FromText("case.json", c.json));
        const std::optional<MazeModel> maze = Model(level);
        ASSERT_TRUE(maze.has_value());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(maze->DistancesFromStart()[static_cast<std::size_t>(maze->Outside())], c.wallsToOutside);
        std::vector<std::string> exits;
        for (const MazeModel::Wall* wall : maze->Exits()) exits.push_back(maze->DescribeBorderWall(*wall));
        EXPECT_EQ(exits, c.exits);
    }
}

TEST(MazeModelTest, PieceCountsMatchTheExampleMazes) {
    struct Case {
        const char* json;
        int pieces;
    };
    const Case cases[] = {
        // Defaults: 3 rings x 4 sections x 10 pieces + 2 layers x 4 radial walls.
        {R"({"levelType":0,"numInnerRings":1,"numStraightWalls":4})", 128},
        // One section (10 pieces) and one radial wall left out.
        {R"({"levelType":0,"numInnerRings":1,"numStraightWalls":4,"removedCircleSections":"2_1","removedStraightSections":"1_3"})", 117},
        // 2 x 8 x 9 walls less the 4 inside the 2 x 2 room; the flag of a room-inner wall changes nothing.
        {R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":3})", 140},
        {R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":3,"removedVertSections":"4_3_0_0"})", 139},
        // 21 cells x 3 walls less the inner triangle's 9.
        {R"({"levelType":2,"innerTriangleSize":3,"numOuterTriangles":1})", 54},
        {R"({"levelType":2,"innerTriangleSize":3,"numOuterTriangles":1,"removedBottomWalls":"0_0_2_3"})", 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LevelData level(LevelFile::FromText("case.json", c.json));
        const std::optional<MazeModel> maze = Model(level);
        ASSERT_TRUE(maze.has_value());
        EXPECT_EQ(maze->BuiltPieceCount(), c.pieces);
        EXPECT_EQ(static_cast<int>(maze->BuiltPieces().size()), c.pieces);
    }
}

TEST(MazeModelTest, FilesWithoutTablesGiveNoModel) {
    engine::LogCapture log;
    const char* files[] = {
        R"({"levelType":7})",                                          // unknown kind
        R"({"levelType":1,"gridMiddleSize":100,"gridOuterSize":0})",  // refused size
        "not json",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        LevelData level(LevelFile::FromText("case.json", text));
        std::string error;
        EXPECT_FALSE(MazeModel::Build(level, {}, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
