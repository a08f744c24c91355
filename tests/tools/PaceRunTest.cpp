// One run of the pace tool over the shipped content: the game resumes at the level and ball count
// asked for, the self-playing mode completes it, and the per-level-object figures add up to the
// level's time. Nothing here depends on how fast the machine is.

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tools/level/ToolConfig.h"
#include "tools/pace/PaceRun.h"

namespace {

using namespace Quarrytone::Tumblewick;

TEST(PaceRunTest, ALevelOfSeveralMazesIsTimedMazeByMaze) {
    std::string error;
    const std::optional<ToolConfig> config = ToolConfig::Load(TW_CONTENT_DIR, &error);
    ASSERT_TRUE(config) << error;
    int level = 0;
    while (level < static_cast<int>(config->levels.size()) && config->levels[static_cast<std::size_t>(level)].size() < 2) ++level;
    ASSERT_LT(level, static_cast<int>(config->levels.size())) << "the set has no level of two mazes";

    testsupport::TempDir dir;
    PaceRequest request;
    request.levelIndex = level;
    request.balls = 4;
    request.dataFolder = dir.Path();
    const LevelPace pace = PaceRun::Run(request);
    ASSERT_TRUE(pace.Clean()) << pace.ToJson();
    EXPECT_EQ(pace.level, level + 1);
    EXPECT_EQ(pace.watched.balls, 4);
    ASSERT_EQ(pace.watched.levelObjects.size(), config->levels[static_cast<std::size_t>(level)].size());
    double sum = 0.0;
    for (const LevelObjectPace& object : pace.watched.levelObjects) {
        EXPECT_GT(object.seconds, 0.0);
        sum += object.seconds;
    }
    EXPECT_NEAR(sum, pace.watched.seconds, 1e-6);
    EXPECT_GT(pace.Turns(), 0.0);
}

}  // namespace
