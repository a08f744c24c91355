// Odd frames in the real "Main" scene: frames of no time, one frame of five seconds, the window
// minimised for a minute (paused, frames still coming), a minute-long gap in one frame, and no
// audio device at all. The game must go on and keep every ball accounted for: the balls still in
// the active maze plus the balls counted out always make the level object's ball count, and the
// level object still empties when play goes on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "game/SceneNames.h"
#include "game/Sphere.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using Quarrytone::Tumblewick::GameManager;
using testsupport::GameRun;

// Balls of the active level object that are still in its maze (not flying, not resting beyond).
int BallsInMaze(const GameManager& game) {
    const engine::Node* maze = game.ActiveMainLevelObject();
    int count = 0;
    for (const auto& ref : game.activeSpheres) {
        const Quarrytone::Tumblewick::Sphere* sphere = ref.Get();
        if (sphere && sphere->GetNode()->ActiveInHierarchy() && !sphere->isAnimating && sphere->GetNode()->Parent() == maze) {
            ++count;
        }
    }
    return count;
}

// Checks the tally whenever a level object is in play; returns false (with a failure) when off.
bool TallyHolds(GameRun& run, const std::string& when) {
    GameManager& game = run.Game();
    if (!game.isLevelActive || game.isAnimating || run.Popup().isShowing) return true;
    const int inMaze = BallsInMaze(game);
    if (inMaze + game.numBallsOut == game.numBallsTotal) return true;
    ADD_FAILURE() << when << ": " << inMaze << " balls in the maze + " << game.numBallsOut << " out != "
                  << game.numBallsTotal;
    return false;
}

const char* kLevelSixSave = R"({"game":{"activeLevelIndex":5,"activeLevelObjIndex":0,"numSpheresTotal":15,)"
                            R"("numSpheresOut":0,"score":0,"numLevelsLeftTillBallIncrease":10}})";

struct OddFrame {
    const char* name;
    std::function<void(GameRun&)> happen;
};

void ZeroFrames(GameRun& run) {
    // The pointer keeps moving, so the maze turns in frames in which no time passes.
    for (int i = 0; i < 300; ++i) {
        const engine::ScreenSize& s = run.Engine().Screen();
        run.Engine().Input().MovePointer(autoplay::AutoPlayer::PointerOnCircle(s.width, s.height, 0.3f * static_cast<float>(s.width),
                                                                          2.0f * static_cast<float>(i)));
        run.Engine().RunFrame(0.0f);
    }
}

void FiveSecondFrame(GameRun& run) {
    const engine::ScreenSize& s = run.Engine().Screen();
    run.Engine().Input().MovePointer(autoplay::AutoPlayer::PointerOnCircle(s.width, s.height, 0.3f * static_cast<float>(s.width), 170.0f));
    run.Engine().RunFrame(5.0f);
}

void MinimisedForAMinute(GameRun& run) {
    // As the window system reports it: paused, the pointer let go, frames at the app's longest step.
    run.Engine().Input().ReleasePointer();
    run.Engine().SetPaused(true);
    for (int i = 0; i < 240; ++i) run.Engine().RunFrame(0.25f);
    run.Engine().SetPaused(false);
}

void MinuteInOneFrame(GameRun& run) { run.Engine().RunFrame(60.0f); }

class OddFramesTest : public ::testing::TestWithParam<OddFrame> {};

TEST_P(OddFramesTest, TheGameGoesOnAndKeepsEveryBallCounted) {
    testsupport::TempDir dir;
    // Level 6 (a circle maze over a triangle one), whose mazes take a few seconds of spinning each.
    ASSERT_TRUE(engine::DataFolder(dir.Path()).Write("save.json", kLevelSixSave));
    engine::LogCapture log;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    GameManager& game = run.Game();
    const int level = game.activeLevelIndex;
    const int object = game.activeLevelObjIndex;
    ASSERT_EQ(level, 5);

    // Two seconds of ordinary play first, so balls are rolling when the odd frame comes.
    run.SpinUntil([&] { return !TallyHolds(run, "before"); }, 2.0f);
    ASSERT_GT(BallsInMaze(game), 0) << "the odd frame must find balls in the maze";
    const int outBefore = game.numBallsOut;
    GetParam().happen(run);
    ASSERT_TRUE(TallyHolds(run, "right after"));
    EXPECT_GE(game.numBallsOut, outBefore);

    bool held = true;
    const bool emptied = run.SpinUntil(
        [&] {
            held = held && TallyHolds(run, "later");
            return game.activeLevelIndex != level || game.activeLevelObjIndex != object || run.Popup().isShowing;
        },
        300.0f);
    EXPECT_TRUE(held);
    EXPECT_TRUE(emptied) << game.numBallsTotal - game.numBallsOut << " balls never left the maze";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

INSTANTIATE_TEST_SUITE_P(Frames, OddFramesTest,
                         ::testing::Values(OddFrame{"ZeroFrames", ZeroFrames}, OddFrame{"FiveSecondFrame", FiveSecondFrame},
                                           OddFrame{"MinimisedForAMinute", MinimisedForAMinute},
                                           OddFrame{"MinuteInOneFrame", MinuteInOneFrame}),
                         [](const auto& param) { return std::string(param.param.name); });

// The save written when the window is minimised holds the game's counters of that moment.
TEST(OddFramesSaveTest, MinimisingSavesTheCountersOfThatMoment) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    GameManager& game = run.Game();
    run.SpinUntil([&] { return game.numBallsOut >= 2; }, 120.0f);
    ASSERT_GE(game.numBallsOut, 2);
    run.Engine().Input().ReleasePointer();
    run.Engine().SetPaused(true);
    const auto doc = engine::JsonDocument::Parse(run.Engine().Data().Read("save.json").value_or(""));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->Root()["game"]["numSpheresOut"].AsInt(), game.numBallsOut);
    EXPECT_EQ(doc->Root()["game"]["numSpheresTotal"].AsInt(), game.numBallsTotal);
    EXPECT_EQ(doc->Root()["game"]["score"].AsInt(), game.score);
    run.Engine().SetPaused(false);
}

// No audio device: one warning, the sounds play silently and a level object still empties.
TEST(OddFramesAudioTest, WithoutAnAudioDeviceTheGamePlaysSilently) {
    ::setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    engine::LogCapture log;
    auto audio = engine::AudioSystem::Create(true);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No audio device"), 1);

    testsupport::TempDir dir;
    engine::EngineSettings settings;
    settings.dataFolder = dir.Path().string();
    settings.randomSeed = 7;
    engine::Engine engine(settings);
    engine::PhysicsWorld::Install(engine);
    engine::RenderSystem* render = engine.AddSystem(engine::RenderSystem::MakeHeadless());
    std::string error;
    ASSERT_TRUE(render->Initialise(error)) << error;
    engine.AddSystem(std::make_unique<engine::UISystem>());
    engine.AddSystem(std::move(audio));
    engine::AddDesktopServices(engine);
    engine.AddSystem(std::make_unique<autoplay::AutoPlayer>(1));
    app::RegisterScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName));
    for (int i = 0; i < 60 * 600 && !engine.QuitRequested(); ++i) engine.RunFrame(testsupport::kFrame);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 0) << "the auto-player finishes its level";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    engine.Shutdown();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
