// The game's level set as shipped in content/, read through the game's configuration reader and
// checked by the level tool with the configuration's tuning values: at least 40 levels of one to
// three mazes mixing all three maze kinds, every maze passing the check among all the others (no
// maze repeats another under turns and mirror images), short ways out with several exits,
// triangle mazes as branching as circles and squares of their size, and difficulty rising from
// chapter to chapter with easier breathers. How long the levels take is measured by
// scripts/pace.sh (docs/pace.md), never here.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tools/level/LevelChecker.h"
#include "tools/level/LevelSetTable.h"

namespace {

using Quarrytone::Tumblewick::LevelChecker;
using Quarrytone::Tumblewick::LevelReport;
using Quarrytone::Tumblewick::LevelSetTable;
using Quarrytone::Tumblewick::ToolConfig;

class LevelSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        std::optional<ToolConfig> loaded = ToolConfig::Load(TW_CONTENT_DIR, &error);
        ASSERT_TRUE(loaded) << error;
        config = std::move(*loaded);
        reports = LevelChecker(config).CheckSet();
        levels = LevelSetTable::Levels(config, reports);
    }

    ToolConfig config;
    std::vector<LevelReport> reports;  // every maze, in play order
    std::vector<LevelSetTable::Level> levels;
};

TEST_F(LevelSetTest, EveryMazeOfTheListPassesTheCheckAmongAllTheOthers) {
    EXPECT_GE(levels.size(), 40u);
    // The end game still fills the mazes: every count up to it was checked against the start rooms.
    EXPECT_GE(config.MostBalls(), 60);
    std::set<std::string> kinds;
    for (const LevelReport& report : reports) {
        EXPECT_TRUE(report.Passed()) << LevelChecker::Format(report);
        kinds.insert(report.kind);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"circle", "square", "triangle"}));
    for (const LevelSetTable::Level& level : levels) {
        EXPECT_GE(level.mazes, 1) << "level " << level.number;
        EXPECT_LE(level.mazes, 3) << "level " << level.number;
    }
}

TEST_F(LevelSetTest, NoMazeIsWithinATenthOfAnotherOnesWalls) {
    for (const LevelReport& report : reports) {
        if (report.nearestDiffering < 0) continue;
        EXPECT_GT(report.nearestShare, 0.10) << report.file << " and " << report.nearestFile << " differ in "
                                             << report.nearestDiffering << " of " << report.builtWalls << " walls";
    }
}

// The ways out are what a level's pace rests on: short, and (past the first level) never through
// a single exit, so a crowd of balls is never queued at one gap.
TEST_F(LevelSetTest, WaysOutAreShortAndPastTheFirstLevelEveryMazeHasSeveralExits) {
    std::size_t next = 0;
    for (const LevelSetTable::Level& level : levels) {
        for (int k = 0; k < level.mazes; ++k, ++next) {
            const LevelReport& maze = reports[next];
            SCOPED_TRACE(maze.file);
            ASSERT_TRUE(maze.path.wayOut);
            EXPECT_LE(maze.path.roomsCrossed, 18);
            EXPECT_LE(maze.path.length, 26.0f);
            if (level.number > 1) {
                EXPECT_GE(maze.path.exits, 2);
            }
        }
        EXPECT_LE(level.roomsCrossed, 50) << "level " << level.number;
        EXPECT_LE(level.pathLength, 50.0f) << "level " << level.number;
    }
}

// Branching: dead ends per reachable room, compared within size classes (reachable rooms).
TEST_F(LevelSetTest, TriangleMazesBranchLikeCirclesAndSquaresOfTheirSize) {
    const auto sizeClass = [](int rooms) { return rooms < 30 ? 0 : rooms < 60 ? 1 : rooms < 100 ? 2 : 3; };
    struct Sum {
        double branching = 0.0;
        int mazes = 0;
        double Mean() const { return mazes > 0 ? branching / mazes : 0.0; }
    };
    std::map<int, Sum> triangles, others;
    for (const LevelReport& maze : reports) {
        Sum& sum = (maze.kind == "triangle" ? triangles : others)[sizeClass(maze.path.reachableRooms)];
        sum.branching += maze.path.Branching();
        ++sum.mazes;
    }
    int compared = 0;
    for (const auto& [size, triangle] : triangles) {
        if (!others.count(size) || size == 0) continue;
        ++compared;
        EXPECT_GE(triangle.Mean(), 0.9 * others[size].Mean())
            << "size class " << size << ": triangles " << triangle.Mean() << " over " << triangle.mazes
            << " mazes, circles and squares " << others[size].Mean() << " over " << others[size].mazes;
    }
    EXPECT_GE(compared, 2);
}

// Chapters of five levels: each harder on average than the one before (rooms crossed on the ways
// out of all a level's mazes), and each after the first opens with a breather, a level easier
// than the hardest of the chapter before.
TEST_F(LevelSetTest, DifficultyRisesFromChapterToChapterWithBreathers) {
    constexpr std::size_t kChapter = 5;
    double previousMean = -1.0;
    int previousHardest = 0;
    for (std::size_t start = 0; start + kChapter <= levels.size(); start += kChapter) {
        double sum = 0.0;
        int hardest = 0;
        for (std::size_t i = start; i < start + kChapter; ++i) {
            sum += levels[i].roomsCrossed;
            hardest = std::max(hardest, levels[i].roomsCrossed);
        }
        const double mean = sum / kChapter;
        SCOPED_TRACE("chapter from level " + std::to_string(start + 1));
        if (previousMean >= 0.0) {
            EXPECT_GT(mean, previousMean);
            EXPECT_LT(levels[start].roomsCrossed, previousHardest);
        }
        previousMean = mean;
        previousHardest = hardest;
    }
}

}  // namespace
