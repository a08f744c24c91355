// The burst of confetti when a level is cleared, in the game scene headless: it is thrown when the
// last ball of the level's last maze is counted (not at the end of an earlier maze), flies while
// the level-complete popup comes up and holds game time still, and is gone within two seconds;
// a second burst reuses the same pieces.

#include <vector>

#include "platform/core/Node.h"
#include "platform/ui/UIRect.h"
#include "screens/ConfettiBurst.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using Quarrytone::Tumblewick::ConfettiBurst;
using Quarrytone::Tumblewick::GameManager;
using testsupport::GameRun;

ConfettiBurst* FindBurst(engine::Node& node) {
    if (auto* burst = node.GetComponent<ConfettiBurst>()) return burst;
    for (engine::Node* child : node.Children()) {
        if (ConfettiBurst* found = FindBurst(*child)) return found;
    }
    return nullptr;
}

int PiecesShown(const ConfettiBurst& burst) {
    int n = 0;
    for (const engine::Node* piece : burst.GetNode()->Children()) n += piece->ActiveSelf() ? 1 : 0;
    return n;
}

float MeanHeight(const ConfettiBurst& burst) {
    float sum = 0.0f;
    int n = 0;
    for (engine::Node* piece : burst.GetNode()->Children()) {
        if (!piece->ActiveSelf()) continue;
        sum += piece->GetComponent<engine::UIRect>()->anchoredPosition.y;
        ++n;
    }
    return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

// Counts out every ball of the active maze, one a frame.
void CountOutAll(GameRun& run) {
    GameManager& game = run.Game();
    std::vector<Quarrytone::Tumblewick::Sphere*> balls;
    for (const auto& s : game.activeSpheres) balls.push_back(s.Get());
    for (auto* ball : balls) {
        game.OnSphereExitedLevel(*ball);
        run.Frames(1);
    }
}

TEST(LevelClearedBurstTest, TheLastBallOfALevelThrowsConfettiThatFliesOverThePopupAndIsGoneInTwoSeconds) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(1);
    GameManager& game = run.Game();
    ConfettiBurst* burst = FindBurst(*run.Engine().GetScene().Root());
    ASSERT_NE(burst, nullptr);
    const std::size_t pieces = burst->GetNode()->ChildCount();
    EXPECT_EQ(pieces, static_cast<std::size_t>(ConfettiBurst::kPieces));

    // A level of two mazes: emptying the first throws nothing.
    int twoMazes = -1;
    for (std::size_t i = 0; i < game.levelInfos.size() && twoMazes < 0; ++i) {
        if (game.levelInfos[i].levelFiles.size() == 2) twoMazes = static_cast<int>(i);
    }
    ASSERT_GE(twoMazes, 0);
    game.Clear();
    game.StartLevel(twoMazes, 0, game.numBallsTotal);
    run.Frames(1);
    CountOutAll(run);
    EXPECT_FALSE(burst->Flying());
    EXPECT_EQ(PiecesShown(*burst), 0);
    ASSERT_TRUE(run.RunUntil([&] { return game.activeLevelObjIndex == 1 && !game.isAnimating; }, 3.0f));

    // The second maze is the last: its last ball throws the burst from the bottom of the screen.
    CountOutAll(run);
    ASSERT_TRUE(burst->Flying());
    EXPECT_EQ(PiecesShown(*burst), ConfettiBurst::kPieces);
    const float start = MeanHeight(*burst);
    EXPECT_LT(start, 0.0f);
    run.Frames(20);
    EXPECT_GT(MeanHeight(*burst), start + 300.0f);  // thrown up

    // The popup comes up at the end of the last flight, holding game time; the confetti flies on.
    ASSERT_TRUE(run.RunUntil([&] { return run.Popup().isShowing; }, 1.0f));
    ASSERT_TRUE(burst->Flying());
    const float underPopup = MeanHeight(*burst);
    run.Frames(10);
    EXPECT_TRUE(run.Engine().Time().GameTimeStopped());
    EXPECT_NE(MeanHeight(*burst), underPopup);
    ASSERT_TRUE(run.RunUntil([&] { return !burst->Flying(); }, ConfettiBurst::kMaxLifeSeconds));
    EXPECT_EQ(PiecesShown(*burst), 0);

    // Thrown again, with the same pieces.
    burst->Burst();
    EXPECT_EQ(burst->GetNode()->ChildCount(), pieces);
    EXPECT_EQ(PiecesShown(*burst), ConfettiBurst::kPieces);
}

}  // namespace
