// The steering autoplayer in the real "Main" scene, headless with real physics: it empties the
// square labyrinth of the shipped set (one way out), which spinning alone never solved, and builds
// its field from the maze's own wall pieces.

#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "autoplay/AutoPlayer.h"
#include "tests/game/MainSceneFixture.h"

namespace {

TEST(AutoPlayerSceneTest, SolvesTheSquareLabyrinth) {
    testsupport::TempDir dir;
    // Resume at level index 6 ("008-square"), level object 0, 15 balls, none out.
    std::ofstream(dir.Path() / "save.json")
        << R"({"game":{"activeLevelIndex":6,"activeLevelObjIndex":0,"numSpheresTotal":15,"numSpheresOut":0,)"
        << R"("score":0,"numLevelsLeftTillBallIncrease":10}})";
    testsupport::GameRun run(dir.Path());
    auto* player = run.Engine().AddSystem(std::make_unique<autoplay::AutoPlayer>(1));
    ASSERT_TRUE(run.Open());
    ASSERT_EQ(run.Game().activeLevelIndex, 6);

    const bool quit = run.RunUntil([&] { return run.Engine().QuitRequested(); }, 300.0f);
    ASSERT_TRUE(quit);
    EXPECT_EQ(run.Engine().ExitCode(), 0);
    EXPECT_EQ(player->CompletedLevels(), 1);
    // The field came from the labyrinth's walls: a grid over the whole maze, every free cell
    // with a way out.
    EXPECT_TRUE(player->Field().Valid());
    EXPECT_GT(player->Field().Width(), 150);
    EXPECT_GT(player->Field().BlockedCells(), 1000u);
    EXPECT_EQ(player->Field().SealedCells(), 0u);
}

}  // namespace
