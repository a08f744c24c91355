// Generated mazes: every room joined to the start room by exactly one path, the requested number
// of exits on the border, the same file for the same seed, and refusals for mazes that cannot
// be built.

#include <gtest/gtest.h>

#include <numeric>

#include "level/LevelData.h"
#include "tools/level/MazeGenerator.h"
#include "tools/level/MazeModel.h"

namespace {

using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::MazeGenerator;
using Quarrytone::Tumblewick::MazeModel;
using Quarrytone::Tumblewick::MazeRequest;

int Find(std::vector<int>& parent, int x) {
    while (parent[static_cast<std::size_t>(x)] != x) x = parent[static_cast<std::size_t>(x)];
    return x;
}

TEST(MazeGeneratorTest, EveryRoomHasExactlyOnePathFromTheStart) {
    const MazeRequest requests[] = {
        {LevelData::Type::Circle, 2, 8, 11, 1, 0.8f},
        {LevelData::Type::Circle, 0, 5, 12, 3, 0.0f},
        {LevelData::Type::Square, 3, 3, 13, 2, 0.8f},
        {LevelData::Type::Square, 2, 2, 14, 3, 0.3f},
        {LevelData::Type::Triangle, 4, 1, 15, 1, 0.8f},
        {LevelData::Type::Triangle, 3, 2, 16, 2, 0.5f},
    };
    for (const MazeRequest& request : requests) {
        SCOPED_TRACE(static_cast<int>(request.kind) * 100 + request.first * 10 + request.second);
        std::string error;
        const std::optional<std::string> text = MazeGenerator::Generate(request, {}, &error);
        ASSERT_TRUE(text) << error;
        LevelData level(LevelFile::FromText("generated.json", *text));
        const std::optional<MazeModel> maze = MazeModel::Build(level, {});
        ASSERT_TRUE(maze);

        // Rooms joined by never-built walls count as one; every other open wall between two rooms
        // must join two groups not yet joined (no loop), and all groups must end up joined.
        std::vector<int> parent(static_cast<std::size_t>(maze->RoomCount()));
        std::iota(parent.begin(), parent.end(), 0);
        int groups = maze->RoomCount() - 1;  // without the outside
        for (const MazeModel::Wall& wall : maze->Walls()) {
            if (!wall.inner) continue;
            const int a = Find(parent, wall.roomA), b = Find(parent, wall.roomB);
            if (a != b) parent[static_cast<std::size_t>(a)] = b, --groups;
        }
        for (const MazeModel::Wall& wall : maze->Walls()) {
            if (!wall.removed || wall.roomA == maze->Outside() || wall.roomB == maze->Outside()) continue;
            const int a = Find(parent, wall.roomA), b = Find(parent, wall.roomB);
            EXPECT_NE(a, b) << "a loop through " << maze->RoomName(wall.roomA) << " and " << maze->RoomName(wall.roomB);
            parent[static_cast<std::size_t>(a)] = b;
            --groups;
        }
        EXPECT_EQ(groups, 1);
        EXPECT_EQ(static_cast<int>(maze->Exits().size()), request.exits);
        EXPECT_GT(maze->DistancesFromStart()[static_cast<std::size_t>(maze->Outside())], 0);
    }
}

TEST(MazeGeneratorTest, TheSeedDecidesTheMaze) {
    MazeRequest request{LevelData::Type::Square, 3, 3, 7, 0, 0.75f};
    const auto first = MazeGenerator::Generate(request, {}, nullptr);
    const auto again = MazeGenerator::Generate(request, {}, nullptr);
    request.seed = 8;
    const auto other = MazeGenerator::Generate(request, {}, nullptr);
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(*first, *again);
    EXPECT_NE(*first, *other);
}

TEST(MazeGeneratorTest, MazesThatCannotBeBuiltAreRefused) {
    const MazeRequest requests[] = {
        {LevelData::Type::Square, 0, 0, 1, 1, 0.5f},     // no cells
        {LevelData::Type::Square, 0, 2, 1, 1, 0.5f},     // no middle room
        {LevelData::Type::Triangle, 0, 2, 1, 1, 0.5f},   // no inner triangle
        {LevelData::Type::Square, 40, 20, 1, 1, 0.5f},   // larger than the game builds
        {LevelData::Type::Circle, 1, 0, 1, 1, 0.5f},     // no sections, no walls
    };
    for (const MazeRequest& request : requests) {
        std::string error;
        EXPECT_FALSE(MazeGenerator::Generate(request, {}, &error)) << request.first << " " << request.second;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
