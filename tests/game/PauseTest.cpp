// The game scene paused, restarted and taught, as a player meets it: the pause popup (from the
// HUD's button or the back key) holds the whole game still and lets it go on exactly where it
// was; RESTART puts the level back to its start and saves; the first-run hint shows on level 1
// until the player's first turn. Pointer input goes through the UI's hit testing.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/PopupManager.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "game/Sphere.h"
#include "level/BallLayout.h"
#include "framework/SoundManager.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "screens/PreferenceKeys.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::Sphere;
using testsupport::GameRun;
using testsupport::kFrame;

// Everything of the game that moves or counts: what a pause must leave exactly as it was.
struct GameMoment {
    struct Ball {
        engine::Vec3 position;
        engine::Quat rotation;
        engine::Vec3 velocity;
        bool flying;
        float flightTimer;
        bool operator==(const Ball&) const = default;
    };
    std::vector<Ball> balls;
    engine::Quat mazeRotation;
    engine::Vec3 stackPosition;
    int numBallsOut, score;
    bool isAnimating;
    float stackTimer;
    int soundsPlaying;  // of the sounds that follow game time
    bool operator==(const GameMoment&) const = default;
};

GameMoment Capture(GameRun& run) {
    GameManager& game = run.Game();
    GameMoment m{};
    for (const auto& ref : game.activeSpheres) {
        const Sphere* s = ref.Get();
        if (!s) continue;
        const engine::Node* n = s->GetNode();
        const auto* body = n->GetComponent<engine::RigidBody>();
        m.balls.push_back({n->WorldPosition(), n->WorldRotation(), body ? body->Velocity() : engine::Vec3(0.0f), s->isAnimating,
                           s->timer});
    }
    m.mazeRotation = game.ActiveMainLevelObject()->LocalRotation();
    m.stackPosition = game.activeLevelContainer->WorldPosition();
    m.numBallsOut = game.numBallsOut;
    m.score = game.score;
    m.isAnimating = game.isAnimating;
    m.stackTimer = game.timer;
    for (const auto& sound : Quarrytone::SoundManager::Instance()->playingAudioSources) {
        const engine::AudioSource* source = sound.audioSource.Get();
        if (sound.soundInfo.followsGameTime && source && source->IsPlaying()) ++m.soundsPlaying;
    }
    return m;
}

bool AnyBallFlying(GameManager& game) {
    for (const auto& ref : game.activeSpheres) {
        if (const Sphere* s = ref.Get(); s && s->isAnimating) return true;
    }
    return false;
}

void PressBack(GameRun& run) {
    run.Engine().Input().backPressed = true;
    run.Frames(1);
}

void WriteSave(const std::filesystem::path& folder, const std::string& gameRecord) {
    std::ofstream(folder / "save.json") << "{\"game\":" << gameRecord << "}";
}

engine::JsonNode SavedGame(GameRun& run, std::optional<engine::JsonDocument>& doc) {
    const auto text = run.Engine().Data().Read("save.json");
    EXPECT_TRUE(text.has_value());
    doc = engine::JsonDocument::Parse(text.value_or(""));
    EXPECT_TRUE(doc.has_value());
    return doc ? doc->Root()["game"] : engine::JsonNode{};
}

class PauseTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    engine::LogCapture log;  // keeps the console quiet

    // A game whose first-run hint is already done, so that it does not stand in the way.
    void WritePlayedSave(int level, int object, int total, int out, int score, int startScore) {
        WriteSave(dir.Path(), "{\"activeLevelIndex\":" + std::to_string(level) + ",\"activeLevelObjIndex\":" +
                                  std::to_string(object) + ",\"numSpheresTotal\":" + std::to_string(total) +
                                  ",\"numSpheresOut\":" + std::to_string(out) + ",\"score\":" + std::to_string(score) +
                                  ",\"numLevelsLeftTillBallIncrease\":7,\"levelStartScore\":" + std::to_string(startScore) +
                                  ",\"turnHintDone\":true}");
    }
};

// Paused by the back key in the middle of a drag while a ball flies; five seconds later the back
// key resumes. Nothing moved meanwhile, the drag held through the pause turns nothing, and the
// flight then finishes as it would have.
TEST_F(PauseTest, TheBackKeyPausesDuringAFlightAndEverythingResumesWhereItWas) {
    WritePlayedSave(0, 0, 15, 0, 0, 0);
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    GameManager& game = run.Game();
    bool flying = false;
    for (float t = 0.0f; t < 60.0f && !(flying = AnyBallFlying(game)); t += kFrame) run.SpinFrame();
    ASSERT_TRUE(flying) << "no ball left the maze in a minute of turning";
    ASSERT_TRUE(run.Engine().Input().pointerHeld);

    PressBack(run);
    engine::Node* pause = run.Find("pause-popup");
    ASSERT_TRUE(pause->ActiveSelf());
    const GameMoment paused = Capture(run);
    for (int i = 0; i < 300; ++i) run.SpinFrame();  // the player goes on dragging under the popup
    EXPECT_EQ(Capture(run), paused);
    PressBack(run);
    EXPECT_EQ(Capture(run), paused) << "the frame of the resume is still paused";
    EXPECT_FALSE(pause->GetComponent<Quarrytone::Popup>()->isShowing);
    EXPECT_FALSE(run.Engine().QuitRequested());

    // Three frames on, every flight has gone on by three frames from where it stood.
    for (int i = 0; i < 3; ++i) run.SpinFrame();
    const GameMoment resumed = Capture(run);
    ASSERT_EQ(resumed.balls.size(), paused.balls.size());
    for (std::size_t k = 0; k < paused.balls.size(); ++k) {
        const GameMoment::Ball& was = paused.balls[k];
        if (!was.flying || was.flightTimer + 3.0f * kFrame >= Sphere::kFlightSeconds) continue;
        EXPECT_TRUE(resumed.balls[k].flying) << "ball " << k;
        EXPECT_NEAR(resumed.balls[k].flightTimer, was.flightTimer + 3.0f * kFrame, 1e-5f) << "ball " << k;
    }
    // The press held through the pause turns nothing, however the pointer moves.
    for (int i = 0; i < 30; ++i) run.SpinFrame();
    EXPECT_EQ(game.ActiveMainLevelObject()->LocalRotation(), paused.mazeRotation);
    run.Engine().Input().ReleasePointer();
}

// The HUD's pause button during the stack animation: the stack holds at its height and timer
// and, after RESUME, finishes in the part of the second that was left.
TEST_F(PauseTest, ThePauseButtonHoldsTheStackAnimationAndResumeFinishesIt) {
    WritePlayedSave(5, 0, 15, 0, 0, 0);  // the sixth level: two mazes
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    GameManager& game = run.Game();
    run.Frames(2);
    ASSERT_EQ(game.activeLevelObjs.size(), 2u);
    game.NextLevelObject();
    run.Frames(10);
    ASSERT_TRUE(game.isAnimating);

    run.Tap("pause-button");
    ASSERT_TRUE(run.Find("pause-popup")->ActiveSelf());
    const GameMoment paused = Capture(run);
    ASSERT_GT(paused.stackTimer, 0.0f);
    ASSERT_LT(paused.stackTimer, 0.5f);
    run.Frames(180);
    EXPECT_EQ(Capture(run), paused);
    run.Tap("resume-button");
    EXPECT_EQ(Capture(run), paused);

    int frames = 0;
    while (game.isAnimating && frames < 120) {
        run.Frames(1);
        ++frames;
    }
    // The rest of the second, in 60 Hz frames (rounded up), give or take the frame that ends it.
    const int expected = static_cast<int>(std::ceil((1.0f - paused.stackTimer) / kFrame));
    EXPECT_NEAR(frames, expected, 1);
}

// RESTART in the second maze of a two-maze level: back to its first maze, all balls in it at
// their start places, the maze unturned, the score of the level's start; saved at once; the
// level itself, and the menu's record of completed levels, unchanged.
TEST_F(PauseTest, RestartPutsTheLevelBackToItsStartAndSavesIt) {
    WritePlayedSave(5, 1, 15, 4, 130, 90);
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    GameManager& game = run.Game();
    run.Engine().Prefs().SetInt(Quarrytone::Tumblewick::kLevelNumPreference, 5);
    run.Frames(2);
    ASSERT_EQ(game.activeLevelObjIndex, 1);
    for (int i = 0; i < 90; ++i) run.SpinFrame();
    run.Engine().Input().ReleasePointer();
    run.Frames(1);

    run.Tap("pause-button");
    run.Frames(30);
    run.Tap("restart-button");
    EXPECT_EQ(game.activeLevelIndex, 5);
    EXPECT_EQ(game.activeLevelObjIndex, 0);
    EXPECT_EQ(game.numBallsOut, 0);
    EXPECT_EQ(game.score, 90);
    EXPECT_FALSE(game.isAnimating);
    ASSERT_EQ(game.activeSpheres.size(), 15u);
    const float ballSize = game.ballTemplate->GetNode()->LocalScale().z;
    const std::vector<engine::Vec3> grid =
        Quarrytone::Tumblewick::BallGridPositions(15, ballSize, game.Tuning().maze.wallLength);
    for (std::size_t k = 0; k < grid.size(); ++k) {
        const engine::Node* ball = game.activeSpheres[k]->GetNode();
        EXPECT_EQ(ball->Parent(), game.ActiveMainLevelObject());
        EXPECT_NEAR(glm::distance(ball->LocalPosition(), grid[k]), 0.0f, 0.05f) << "ball " << k;
    }
    EXPECT_NEAR(game.ActiveMainLevelObject()->LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(run.Find("score-text")->GetComponent<engine::Text>()->GetText(), "SCORE: 90");
    EXPECT_EQ(run.Engine().Prefs().GetInt(Quarrytone::Tumblewick::kLevelNumPreference, 0), 5);

    std::optional<engine::JsonDocument> doc;
    const engine::JsonNode saved = SavedGame(run, doc);
    EXPECT_EQ(saved["activeLevelIndex"].AsInt(), 5);
    EXPECT_EQ(saved["activeLevelObjIndex"].AsInt(), 0);
    EXPECT_EQ(saved["numSpheresOut"].AsInt(), 0);
    EXPECT_EQ(saved["score"].AsInt(), 90);
    EXPECT_EQ(saved["levelStartScore"].AsInt(), 90);

    run.Frames(30);  // the popup is gone and play goes on
    EXPECT_FALSE(run.Find("pause-popup")->ActiveSelf());
    EXPECT_FALSE(run.Engine().Time().GameTimeStopped());
}

// A completion that adds balls: the next level starts with the new count and the score reached,
// and a restart of it keeps both, also after the game was closed and opened again.
TEST_F(PauseTest, RestartAfterABallCountIncreaseKeepsTheNewCountAndTheLevelsStartScore) {
    WriteSave(dir.Path(), R"({"activeLevelIndex":2,"activeLevelObjIndex":0,"numSpheresTotal":15,"numSpheresOut":0,)"
                          R"("score":50,"numLevelsLeftTillBallIncrease":1,"levelStartScore":50,"turnHintDone":true})");
    int ballsOut = 0;
    {
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Open());
        GameManager& game = run.Game();
        run.Frames(2);
        game.ActiveLevelCompleted();
        run.Frames(30);
        run.Tap("continue-button");
        run.Frames(30);
        ASSERT_EQ(game.numBallsTotal, 30);
        ASSERT_EQ(game.activeLevelIndex, 3);
        ASSERT_TRUE(run.SpinUntil([&] { return game.numBallsOut >= 2; }, 60.0f));
        // Two or more balls, as many as left in that frame: each adds the level's number.
        ballsOut = game.numBallsOut;
        EXPECT_EQ(game.score, 50 + ballsOut * 4);
        run.Shutdown();  // the player leaves mid-level
    }
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    GameManager& game = run.Game();
    run.Frames(2);
    ASSERT_EQ(game.score, 50 + ballsOut * 4);
    run.Tap("pause-button");
    run.Frames(30);
    run.Tap("restart-button");
    EXPECT_EQ(game.activeLevelIndex, 3);
    EXPECT_EQ(game.numBallsTotal, 30);
    EXPECT_EQ(game.activeSpheres.size(), 30u);
    EXPECT_EQ(game.numBallsOut, 0);
    EXPECT_EQ(game.score, 50);
}

// Records written before the level-start score was kept: they load as they did, and a restart
// keeps the saved score (the best start known). A level-start score beyond the score is repaired.
TEST_F(PauseTest, OlderRecordsAndOddLevelStartScoresRestartFromTheSavedScore) {
    struct Case {
        const char* what;
        const char* record;
        int warnings;
    };
    const Case cases[] = {
        {"written before the key", R"({"activeLevelIndex":1,"activeLevelObjIndex":0,"numSpheresTotal":15,)"
                                   R"("numSpheresOut":3,"score":70,"numLevelsLeftTillBallIncrease":8})", 0},
        {"above the score", R"({"activeLevelIndex":1,"activeLevelObjIndex":0,"numSpheresTotal":15,"numSpheresOut":3,)"
                            R"("score":70,"numLevelsLeftTillBallIncrease":8,"levelStartScore":900,"turnHintDone":true})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        WriteSave(folder.Path(), c.record);
        engine::LogCapture warnings;
        GameRun run(folder.Path());
        ASSERT_TRUE(run.Open());
        GameManager& game = run.Game();
        run.Frames(2);
        EXPECT_EQ(warnings.Count(engine::LogLevel::Warning, "level-start score"), c.warnings);
        EXPECT_EQ(game.numBallsOut, 3);
        EXPECT_EQ(game.activeSpheres.size(), 12u);
        EXPECT_FALSE(game.TurnHintShowing()) << "a saved game has been played before";
        game.RestartLevel();
        EXPECT_EQ(game.score, 70);
        EXPECT_EQ(game.activeSpheres.size(), 15u);
    }
}

// A first run: level 1 shows the hint; a turn of less than 30 degrees leaves it, the rest of a
// 30-degree turn (either way) takes it away for good, also after the game is opened again.
TEST_F(PauseTest, TheFirstRunHintShowsOnLevelOneUntilTheFirstTurnAndNeverAgain) {
    {
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Open());
        GameManager& game = run.Game();
        run.Frames(2);
        engine::Node* hint = run.Find("turn-hint");
        engine::Node* hand = run.Find("turn-hint-hand");
        ASSERT_TRUE(hint->ActiveInHierarchy());
        EXPECT_TRUE(game.TurnHintShowing());
        const engine::Vec2 handBefore = hand->GetComponent<engine::UIRect>()->anchoredPosition;
        run.Frames(30);
        EXPECT_GT(glm::distance(hand->GetComponent<engine::UIRect>()->anchoredPosition, handBefore), 100.0f) << "it goes round";

        engine::InputState& input = run.Engine().Input();
        auto hold = [&](engine::Key key, bool held) { input.keyHeld[static_cast<std::size_t>(key)] = held; };
        hold(engine::Key::Right, true);  // 150 degrees a second, clockwise
        run.Frames(6);                   // 15 degrees
        hold(engine::Key::Right, false);
        EXPECT_TRUE(hint->ActiveInHierarchy());
        hold(engine::Key::Right, true);
        run.Frames(7);  // 32.5 degrees in all
        hold(engine::Key::Right, false);
        EXPECT_FALSE(hint->ActiveInHierarchy());
        EXPECT_TRUE(game.turnHintDone);
        game.RestartLevel();
        EXPECT_FALSE(hint->ActiveInHierarchy()) << "not even on level 1 again";
        run.Shutdown();
    }
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    EXPECT_FALSE(run.Game().TurnHintShowing());
    EXPECT_FALSE(run.Find("turn-hint")->ActiveInHierarchy());
}

}  // namespace
