// The rising "+n" labels of the game scene, headless: a pooled label is fully visible for its first
// 0.75 s every time it is used, and balls leaving close together in a quick run merge into one
// growing counter while balls leaving apart, or after the counter began to fade, get their own.

#include <string>
#include <vector>

#include "game/ScoreLabel.h"
#include "platform/core/AlphaGroup.h"
#include "platform/ui/Text.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::ScoreLabel;
using testsupport::GameRun;

std::vector<engine::Node*> VisibleLabels(GameManager& game) {
    std::vector<engine::Node*> shown;
    for (engine::Node* label : game.ballScoreTextContainer->GetNode()->Children()) {
        if (label->ActiveSelf()) shown.push_back(label);
    }
    return shown;
}

std::string TextOf(engine::Node* label) { return label->GetComponent<engine::Text>()->GetText(); }
float AlphaOf(engine::Node* label) { return label->GetComponent<engine::AlphaGroup>()->alpha; }

class ScoreLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.Open());
        run.Frames(1);
        game().Clear();
        game().StartLevel(6, 0, game().numBallsTotal);  // the seventh level: each ball is worth 7
        run.Frames(1);
        ASSERT_EQ(game().activeLevel->LevelNumber, 7);
    }
    GameManager& game() { return run.Game(); }

    testsupport::TempDir dir;
    GameRun run{dir.Path()};
};

TEST_F(ScoreLabelTest, AReusedLabelIsFullyVisibleForItsFirstThreeQuartersOfASecondThenFadesBackToItsPool) {
    game().ShowFloatingScoreIncText({3.0f, 0.0f, 0.0f});
    ASSERT_EQ(VisibleLabels(game()).size(), 1u);
    engine::Node* first = VisibleLabels(game())[0];
    ASSERT_TRUE(run.RunUntil([&] { return VisibleLabels(game()).empty(); }, 1.5f));
    EXPECT_FLOAT_EQ(AlphaOf(first), 0.0f);  // back in the pool at the alpha its fade left

    // The next ball reuses that copy; it shows at once and stays opaque until its fade begins.
    game().ShowFloatingScoreIncText({-3.0f, 0.0f, 0.0f});
    ASSERT_EQ(VisibleLabels(game()).size(), 1u);
    ASSERT_EQ(VisibleLabels(game())[0], first);
    EXPECT_FLOAT_EQ(AlphaOf(first), 1.0f);
    for (int frame = 0; frame < 44; ++frame) {  // 44 frames: 0.733 s
        run.Frames(1);
        ASSERT_FLOAT_EQ(AlphaOf(first), 1.0f) << "frame " << frame;
    }
    run.Frames(6);
    EXPECT_LT(AlphaOf(first), 1.0f);
    EXPECT_GT(AlphaOf(first), 0.0f);
    run.Frames(20);
    EXPECT_FALSE(first->ActiveSelf());
}

TEST_F(ScoreLabelTest, BallsLeavingCloseTogetherInAQuickRunMergeIntoOneGrowingCounter) {
    struct Case {
        const char* what;
        float secondX;         // world x of the second ball (the first leaves at x = 3)
        int framesBetween;     // frames between the two balls
        std::vector<std::string> expected;  // the labels' texts, in pool order
    };
    const Case cases[] = {
        {"same way out, at once", 3.2f, 0, {"+14"}},
        {"same way out, 0.5 s later", 3.4f, 30, {"+14"}},
        {"the other side of the maze", -3.0f, 0, {"+7", "+7"}},
        {"same way out after the first began to fade", 3.2f, 50, {"+7", "+7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(run.RunUntil([&] { return VisibleLabels(game()).empty(); }, 2.0f));
        game().ShowFloatingScoreIncText({3.0f, 0.0f, 0.0f});
        run.Frames(c.framesBetween);
        game().ShowFloatingScoreIncText({c.secondX, 0.0f, 0.0f});
        run.Frames(1);
        std::vector<std::string> texts;
        for (engine::Node* label : VisibleLabels(game())) texts.push_back(TextOf(label));
        EXPECT_EQ(texts, c.expected);
    }
}

TEST_F(ScoreLabelTest, AStreamThroughOneExitGrowsOneCounterThatStaysUntilThreeQuartersOfASecondAfterItsLastBall) {
    // Fifteen balls, one every 0.1 s, through a way out that drifts as the maze turns.
    for (int i = 0; i < 15; ++i) {
        game().ShowFloatingScoreIncText({3.0f + 0.1f * static_cast<float>(i), 0.5f * static_cast<float>(i) / 15.0f, 0.0f});
        run.Frames(6);
    }
    const std::vector<engine::Node*> shown = VisibleLabels(game());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(TextOf(shown[0]), "+105");
    EXPECT_EQ(shown[0]->GetComponent<ScoreLabel>()->balls, 15);
    run.Frames(38);  // 0.1 + 0.633 s after the last ball
    EXPECT_FLOAT_EQ(AlphaOf(shown[0]), 1.0f);
    EXPECT_NEAR(shown[0]->LocalScale().x, 1.0f, 1e-4f);  // the pop is over
    ASSERT_TRUE(run.RunUntil([&] { return !shown[0]->ActiveSelf(); }, 0.5f));
}

}  // namespace
