// The steering autoplayer in the real "Main" scene, headless with real physics: it empties the
// first square labyrinth of the shipped set that is a level of its own (past the opening levels),
// and builds its field from the maze's own wall pieces.

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "autoplay/AutoPlayer.h"
#include "level/LevelData.h"
#include "tests/game/MainSceneFixture.h"

namespace {

TEST(AutoPlayerSceneTest, SolvesTheSquareLabyrinth) {
    testsupport::TempDir dir;
    int index = -1;
    {
        testsupport::GameRun probe(dir.Path());
        ASSERT_TRUE(probe.Open());
        auto& infos = probe.Game().levelInfos;
        for (std::size_t i = 5; i < infos.size() && index < 0; ++i) {
            if (infos[i].LevelDatas.size() == 1 && infos[i].LevelDatas[0].LevelType() == Quarrytone::Tumblewick::LevelData::Type::Square) {
                index = static_cast<int>(i);
            }
        }
    }
    ASSERT_GE(index, 0) << "the set has no level of a single square maze";
    // Resume there, level object 0, 15 balls, none out.
    std::ofstream(dir.Path() / "save.json")
        << R"({"game":{"activeLevelIndex":)" << index << R"(,"activeLevelObjIndex":0,"numSpheresTotal":15,"numSpheresOut":0,)"
        << R"("score":0,"numLevelsLeftTillBallIncrease":10}})";
    testsupport::GameRun run(dir.Path());
    auto* player = run.Engine().AddSystem(std::make_unique<autoplay::AutoPlayer>(1));
    ASSERT_TRUE(run.Open());
    ASSERT_EQ(run.Game().activeLevelIndex, index);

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
