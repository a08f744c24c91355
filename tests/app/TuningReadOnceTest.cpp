// The tuning values are read once, in one way: the game scene's controller, the menu and the
// level tool all see the values of the content folder's game.json, every one of them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameConfig.h"
#include "platform/core/ContentLocator.h"
#include "platform/core/Scene.h"
#include "screens/ScreenShapeFit.h"
#include "tests/game/MainSceneFixture.h"
#include "tests/support/TempDir.h"
#include "tools/level/ToolConfig.h"

namespace {

using Quarrytone::Tumblewick::GameConfig;
using Quarrytone::Tumblewick::GameTuning;

// Every value away from its default, so that a value one of the readers drops shows.
GameTuning Changed() {
    GameTuning t;
    t.maze.designAspectRatio = {10.0f, 16.0f};
    t.rotationMultiplier = 1.5f;
    t.keyTurnDegreesPerSecond = 120.0f;
    t.numLevelsBetweenAds = 4;
    t.startingBalls = 12;
    t.numLevelsTillBallIncrease = 8;
    t.numBallsToIncrease = 10;
    t.maxNumBalls = 120;
    t.maze.wallThickness = 0.3f;
    t.maze.wallLength = 0.4f;
    t.maze.circleLevelSize = 6.5f;
    t.maze.circleInnerSize = 2.5f;
    t.maze.circleSmoothness = 12.0f;
    t.maze.squareLevelSize = 5.5f;
    t.maze.triangleLevelSize = 6.75f;
    t.maze.spaceBetweenLevelObjects = 16.0f;
    return t;
}

std::string TuningJson(const GameTuning& t) {
    std::ostringstream out;
    out << R"("tuning": {"designAspectRatio": [)" << t.maze.designAspectRatio.x << ", " << t.maze.designAspectRatio.y
        << "], \"rotationMultiplier\": " << t.rotationMultiplier
        << ", \"keyTurnDegreesPerSecond\": " << t.keyTurnDegreesPerSecond << ", \"numLevelsBetweenAds\": " << t.numLevelsBetweenAds
        << ", \"startingBalls\": " << t.startingBalls << ", \"numLevelsTillBallIncrease\": " << t.numLevelsTillBallIncrease
        << ", \"numBallsToIncrease\": " << t.numBallsToIncrease << ", \"maxNumBalls\": " << t.maxNumBalls
        << ", \"wallThickness\": " << t.maze.wallThickness << ", \"wallLength\": " << t.maze.wallLength
        << ", \"circleLevelSize\": " << t.maze.circleLevelSize << ", \"circleInnerSize\": " << t.maze.circleInnerSize
        << ", \"circleSmoothness\": " << t.maze.circleSmoothness << ", \"squareLevelSize\": " << t.maze.squareLevelSize
        << ", \"triangleLevelSize\": " << t.maze.triangleLevelSize
        << ", \"spaceBetweenLevelObjects\": " << t.maze.spaceBetweenLevelObjects << "}";
    return out.str();
}

// A copy of the shipped content whose game.json carries other tuning values, made the first
// content folder the game looks in.
class ChangedContent {
public:
    explicit ChangedContent(const GameTuning& tuning) {
        std::filesystem::copy(TW_CONTENT_DIR, dir_.Path(), std::filesystem::copy_options::recursive);
        std::ifstream in(dir_.Path() / "game.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t from = text.find("\"tuning\"");
        const std::size_t to = text.find('}', from);
        text.replace(from, to + 1 - from, TuningJson(tuning));
        std::ofstream(dir_.Path() / "game.json") << text;
        setenv("TUMBLEWICK_CONTENT_DIR", dir_.Path().c_str(), 1);
    }
    ~ChangedContent() { unsetenv("TUMBLEWICK_CONTENT_DIR"); }

private:
    testsupport::TempDir dir_;
};

TEST(TuningReadOnceTest, TheGameTheMenuAndTheLevelToolReadTheSameTuningValues) {
    const GameTuning expected = Changed();
    ASSERT_NE(expected, GameTuning{});
    const ChangedContent content(expected);

    std::string error;
    const std::optional<GameConfig> config = GameConfig::LoadFromContent(error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->tuning, expected);

    testsupport::TempDir data;
    testsupport::GameRun run(data.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(1);
    EXPECT_EQ(run.Game().Tuning(), expected);
    EXPECT_EQ(run.Game().numBallsTotal, expected.startingBalls);  // a new game starts with them

    ASSERT_TRUE(run.Engine().LoadSceneNow("Menu"));
    run.Frames(1);
    engine::Node* decoration = run.Engine().GetScene().FindNode("menu-decoration");
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->GetComponent<ScreenShapeFit>()->designAspectRatio, expected.maze.designAspectRatio);
    run.Shutdown();

    // The level tool without --content reads the folder the game reads.
    const std::optional<std::filesystem::path> gameFile = engine::ContentLocator().Find(GameConfig::kFileName);
    ASSERT_TRUE(gameFile);
    const auto tool = Quarrytone::Tumblewick::ToolConfig::Load(gameFile->parent_path(), &error);
    ASSERT_TRUE(tool) << error;
    EXPECT_EQ(tool->tuning, expected);
}

}  // namespace
