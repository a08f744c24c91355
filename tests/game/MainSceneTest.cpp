// The "Main" scene headless with real Bullet: a new game's start, a shipped level played to the
// end by a scripted drag, quitting and resuming, records written at each moment of play, restored
// records that no longer fit, and level completion (ball growth, popup values, ads, wrap-around,
// sky change) through the controller.

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "game/LevelNotch.h"
#include "game/OutsideCollider.h"
#include "game/Sphere.h"
#include "level/BallLayout.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/AdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementList.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"
#include "screens/PreferenceKeys.h"
#include "screens/SetCompletePopup.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::kLevelNumPreference;
using Quarrytone::Tumblewick::OutsideCollider;
using Quarrytone::Tumblewick::Sphere;
using testsupport::GameRun;

void WriteSave(const std::filesystem::path& folder, const std::string& gameRecord) {
    std::ofstream(folder / "save.json") << "{\"game\":" << gameRecord << "}";
}

// A record as the game writes it; `completed` < 0 leaves out the count of completed levels, as
// records written before it was kept do.
std::string Record(int level, int object, int total, int out, int score, int countdown, int completed = -1) {
    return "{\"activeLevelIndex\":" + std::to_string(level) + ",\"activeLevelObjIndex\":" + std::to_string(object) +
           ",\"numSpheresTotal\":" + std::to_string(total) + ",\"numSpheresOut\":" + std::to_string(out) +
           ",\"score\":" + std::to_string(score) + ",\"numLevelsLeftTillBallIncrease\":" + std::to_string(countdown) +
           (completed >= 0 ? ",\"numLevelsCompleted\":" + std::to_string(completed) : std::string()) + "}";
}

// The "game" record of the save file, written now through a simulated pause.
struct SavedGame {
    int level, object, total, out, score, countdown, completed;
};
SavedGame SaveNow(GameRun& run, const std::filesystem::path& folder) {
    run.Engine().SetPaused(true);
    run.Engine().SetPaused(false);
    const auto text = engine::DataFolder(folder).Read("save.json");
    EXPECT_TRUE(text.has_value());
    auto doc = engine::JsonDocument::Parse(text.value_or(""));
    EXPECT_TRUE(doc.has_value());
    const engine::JsonNode g = doc ? doc->Root()["game"] : engine::JsonNode{};
    return {g["activeLevelIndex"].AsInt(), g["activeLevelObjIndex"].AsInt(), g["numSpheresTotal"].AsInt(),
            g["numSpheresOut"].AsInt(), g["score"].AsInt(), g["numLevelsLeftTillBallIncrease"].AsInt(),
            g["numLevelsCompleted"].AsInt()};
}

int ActiveMarkers(GameManager& game, bool completed) {
    int n = 0;
    for (engine::Node* marker : game.levelNotchContainer->GetNode()->Children()) {
        if (!marker->ActiveSelf()) continue;
        auto* notch = marker->GetComponent<Quarrytone::Tumblewick::LevelNotch>();
        if ((completed ? notch->completed : notch->active)->ActiveSelf()) ++n;
    }
    return n;
}

int BallsInPlay(GameManager& game) {
    int n = 0;
    for (const auto& s : game.activeSpheres) {
        if (s && !s->isAnimating && s->GetNode()->Parent() == game.ActiveMainLevelObject()) ++n;
    }
    return n;
}

TEST(MainSceneTest, FirstRunStartsANewGameAndSavesGameBeforeSounds) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    GameManager& game = run.Game();
    EXPECT_EQ(game.levelNumberText->GetText(), "LEVEL 1");
    EXPECT_EQ(game.scoreText->GetText(), "SCORE: 0");
    EXPECT_EQ(game.ballsLeftText->GetText(), "BALLS LEFT: 15");
    EXPECT_EQ(BallsInPlay(game), 15);
    EXPECT_EQ(ActiveMarkers(game, false), 1);
    EXPECT_EQ(run.Render().Settings().skyMaterial->name, "sky-0");

    const SavedGame saved = SaveNow(run, dir.Path());
    EXPECT_EQ(saved.level, 0);
    EXPECT_EQ(saved.object, 0);
    EXPECT_EQ(saved.total, 15);
    EXPECT_EQ(saved.out, 0);
    EXPECT_EQ(saved.score, 0);
    EXPECT_EQ(saved.countdown, 10);
    const std::string text = engine::DataFolder(dir.Path()).Read("save.json").value_or("");
    EXPECT_LT(text.find("\"game\""), text.find("\"sound_manager\"")) << text;
}

// (a) The first shipped level played by dragging around the screen centre until the popup shows.
TEST(MainSceneTest, ScriptedDragCompletesAShippedLevelCountingEveryBallOnce) {
    testsupport::TempDir dir;
    engine::LogCapture log;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(1);
    GameManager& game = run.Game();

    // Every report of a ball leaving, per ball, as the exit triggers deliver them to the game.
    std::map<Sphere*, int> counted;
    for (OutsideCollider* exit : run.Engine().GetScene().FindAll<OutsideCollider>(true)) {
        auto inner = exit->OnSphereCollided;
        exit->OnSphereCollided = [&counted, inner](Sphere& s) {
            ++counted[&s];
            inner(s);
        };
    }
    std::vector<Sphere*> placed;
    for (const auto& s : game.activeSpheres) placed.push_back(s.Get());
    ASSERT_EQ(placed.size(), 15u);

    ASSERT_TRUE(run.SpinUntil([&] { return run.Popup().isShowing; }, 180.0f)) << game.ballsLeftText->GetText();

    ASSERT_EQ(counted.size(), 15u);
    for (Sphere* s : placed) EXPECT_EQ(counted[s], 1) << "ball " << s->Index;
    EXPECT_EQ(game.score, 15 * 1);
    EXPECT_EQ(game.scoreText->GetText(), "SCORE: 15");
    // Every ball flew once and rests at the receptacle, one step below the maze.
    const float restY = game.activeLevelContainer->WorldPosition().y - game.Tuning().maze.spaceBetweenLevelObjects;
    for (Sphere* s : placed) {
        EXPECT_FALSE(s->isAnimating);
        EXPECT_FLOAT_EQ(s->timer, Sphere::kFlightSeconds);
        EXPECT_NEAR(s->GetNode()->WorldPosition().y, restY, 1e-3f);
        EXPECT_FALSE(s->GetNode()->GetComponent<engine::SphereCollider>()->Enabled());
    }
    EXPECT_EQ(run.Popup().levelNumberText->GetText(), "LEVEL 1");
    EXPECT_EQ(run.Popup().scoreText->GetText(), "SCORE:  15");
    EXPECT_FALSE(run.Popup().ballIncreaseText->GetNode()->ActiveSelf());
    EXPECT_EQ(run.Engine().Prefs().GetInt(kLevelNumPreference), 1);
    EXPECT_EQ(ActiveMarkers(game, true), 1);
    EXPECT_EQ(ActiveMarkers(game, false), 0);

    // Continue: the next level is built and holds a fresh set of balls; the score carries on.
    run.Popup().Hide(false);
    run.Frames(2);
    EXPECT_EQ(game.levelNumberText->GetText(), "LEVEL 2");
    EXPECT_EQ(game.scoreText->GetText(), "SCORE: 15");
    EXPECT_EQ(BallsInPlay(game), 15);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// (b) Quitting in the middle of a level object and starting again resumes where play stopped,
// first in a level's first level object, then in its second.
TEST(MainSceneTest, QuitAndRestartResumesLevelLevelObjectScoreAndBallsLeft) {
    testsupport::TempDir dir;
    WriteSave(dir.Path(), Record(5, 0, 15, 0, 100, 4));  // level 6: a circle maze, then a triangle one
    int out = 0, score = 0;
    {
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Open());
        GameManager& game = run.Game();
        ASSERT_TRUE(run.SpinUntil([&] { return game.numBallsOut >= 4; }, 120.0f));
        out = game.numBallsOut;
        score = game.score;
        EXPECT_EQ(score, 100 + 6 * out);
    }  // the scene ends with the run; its save manager writes the file
    {
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Open());
        run.Frames(1);
        GameManager& game = run.Game();
        EXPECT_EQ(game.activeLevelIndex, 5);
        EXPECT_EQ(game.activeLevelObjIndex, 0);
        EXPECT_EQ(game.score, score);
        EXPECT_EQ(game.levelNumberText->GetText(), "LEVEL 6");
        EXPECT_EQ(game.ballsLeftText->GetText(), "BALLS LEFT: " + std::to_string(15 - out));
        EXPECT_EQ(BallsInPlay(game), 15 - out);

        // Empty the first maze; the record written during the stack animation names the second.
        ASSERT_TRUE(run.SpinUntil([&] { return game.isAnimating; }, 240.0f));
        const SavedGame moving = SaveNow(run, dir.Path());
        EXPECT_EQ(moving.object, 1);
        EXPECT_EQ(moving.out, 0);
        EXPECT_EQ(moving.score, 100 + 6 * 15);
        ASSERT_TRUE(run.RunUntil([&] { return !game.isAnimating; }, 2.0f));
        ASSERT_TRUE(run.SpinUntil([&] { return game.numBallsOut >= 1; }, 120.0f));
        out = game.numBallsOut;
        score = game.score;
    }
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(1);
    GameManager& game = run.Game();
    EXPECT_EQ(game.activeLevelIndex, 5);
    EXPECT_EQ(game.activeLevelObjIndex, 1);
    EXPECT_EQ(game.score, score);
    EXPECT_EQ(BallsInPlay(game), 15 - out);
    EXPECT_EQ(game.ballsLeftText->GetText(), "BALLS LEFT: " + std::to_string(15 - out));
    EXPECT_EQ(ActiveMarkers(game, true), 1);
    EXPECT_EQ(ActiveMarkers(game, false), 1);
    // The second maze is in front, upright; the first one above, turned away.
    EXPECT_NEAR(game.activeLevelContainer->WorldPosition().y, game.Tuning().maze.spaceBetweenLevelObjects, 1e-4f);
    EXPECT_NEAR(game.ActiveMainLevelObject()->WorldPosition().y, 0.0f, 1e-4f);
}

// Records the game cannot play are repaired, one warning per repair, and the file as it was is
// kept beside before the next save replaces it; records it can play are taken as they are.
TEST(MainSceneTest, RestoredRecordsOutsideTheLimitsResumeAPlayableLevelAndTheOldFileStays) {
    struct Case {
        const char* name;
        std::string record;
        int level, object, ballsInPlay, score, countdown;  // level -1: the set's last
        bool popup;
        int repairs;  // warnings, and whether the file is kept beside
    };
    std::string negativeCompleted = Record(3, 0, 15, 0, 0, 10, 0);
    negativeCompleted.replace(negativeCompleted.find(":0}"), 3, ":-5}");
    const Case cases[] = {
        {"level index beyond the list", Record(999, 2, 30, 5, 40, 3), -1, 0, 30, 40, 3, false, 1},
        {"negative count of completed levels", negativeCompleted, 3, 0, 15, 0, 10, false, 1},
        {"negative level index", Record(-4, 0, 15, 0, 0, 10), 0, 0, 15, 0, 10, false, 1},
        {"level object beyond the level", Record(0, 3, 15, 2, 7, 10), 0, 0, 15, 7, 10, false, 1},
        {"no balls counted", "{\"activeLevelIndex\":2,\"score\":9}", 2, 0, 15, 9, 0, false, 1},
        {"ball count above the ceiling", Record(1, 0, 9999, 0, 0, 10), 1, 0, 15, 0, 10, false, 1},
        // The level-start score, absent here, is the saved score, so it is repaired with it.
        {"negative score and negative balls out", Record(1, 0, 15, -3, -8, 10), 1, 0, 15, 0, 10, false, 3},
        {"more balls out than the ball count", Record(5, 0, 15, 20, 90, 4), 5, 1, 15, 90, 4, false, 1},
        // Taken as they are: a countdown saved under a longer interval only delays more balls.
        {"countdown above the interval", Record(1, 0, 15, 0, 0, 99), 1, 0, 15, 0, 99, false, 0},
        // Written in the last flight of a level object: play moves on as that flight would have.
        {"every ball out, more level objects", Record(5, 0, 15, 15, 90, 4), 5, 1, 15, 90, 4, false, 0},
        {"every ball out, last level object", Record(0, 0, 15, 15, 15, 10), 1, 0, 0, 15, 9, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        WriteSave(dir.Path(), c.record);
        const std::string original = engine::DataFolder(dir.Path()).Read("save.json").value_or("");
        const std::string kept = "save.json.before-repair-1";
        {
            engine::LogCapture log;
            GameRun run(dir.Path());
            ASSERT_TRUE(run.Open());
            run.Frames(1);
            GameManager& game = run.Game();
            EXPECT_EQ(game.activeLevelIndex, c.level >= 0 ? c.level : static_cast<int>(game.levelInfos.size()) - 1);
            EXPECT_EQ(game.activeLevelObjIndex, c.object);
            if (!c.popup) {
                EXPECT_EQ(game.levelNumberText->GetText(), "LEVEL " + std::to_string(game.activeLevelIndex + 1));
            }
            EXPECT_EQ(BallsInPlay(game), c.ballsInPlay);
            EXPECT_EQ(game.score, c.score);
            EXPECT_EQ(game.numLevelsLeftTillBallIncrease, c.countdown);
            EXPECT_EQ(run.Popup().isShowing, c.popup);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.repairs);
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[GameManager] Saved game: "), c.repairs);
            EXPECT_EQ(std::filesystem::exists(dir.Path() / kept), c.repairs > 0);
        }
        // The run's own saves have replaced the file; the record as it was is still there.
        EXPECT_NE(engine::DataFolder(dir.Path()).Read("save.json").value_or(""), original);
        if (c.repairs > 0) {
            EXPECT_EQ(engine::DataFolder(dir.Path()).Read(kept).value_or(""), original);
        }
    }
}

// Completion through the controller's own path (the end of the last ball's flight calls
// NextLevelObject): popup values, ball growth, the save record shown behind the popup, the
// interstitial cadence, the wrap-around after the set-complete screen and the sky change. The
// level number shown keeps counting over rounds of the set; the popup also shows the place in it.
TEST(MainSceneTest, CompletingALevelGrowsBallsShowsThePopupAndRequestsAdsOnCadence) {
    constexpr int kLast = -1;  // the set's last level
    struct Case {
        int levelIndex;
        int total;  // balls per level object; 0 or below: that many below the ceiling
        int countdown;
        int completed;   // levels completed before, in the record (-1: a record without the count)
        int ballsAdded;  // shown on the popup
        bool ad;         // requested when the popup closes
    };
    const Case cases[] = {
        {0, 15, 10, -1, 0, false}, {1, 15, 10, -1, 0, false}, {2, 15, 10, -1, 0, true},  {3, 15, 10, -1, 0, false},
        {5, 15, 10, -1, 0, true},  {9, 15, 1, -1, 15, false}, {4, -5, 1, -1, 5, false},  {kLast, 0, 1, -1, 0, true},
        {2, 30, 5, 47, 0, true},   {kLast, 45, 3, 79, 0, true},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        int levels = 0, ceiling = 0;
        {
            GameRun probe(dir.Path());
            ASSERT_TRUE(probe.Open());
            levels = static_cast<int>(probe.Game().levelInfos.size());
            ceiling = probe.Game().Tuning().maxNumBalls;
        }
        const int index = c.levelIndex == kLast ? levels - 1 : c.levelIndex;
        const int total = c.total > 0 ? c.total : ceiling + c.total;
        SCOPED_TRACE("level index " + std::to_string(index) + ", " + std::to_string(total) + " balls, " +
                     std::to_string(c.completed) + " completed");
        WriteSave(dir.Path(), Record(index, 0, total, 0, 500, c.countdown, c.completed));
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Open());
        run.Frames(1);
        GameManager& game = run.Game();
        const int shown = (c.completed < 0 ? index : c.completed) + 1;  // the number of the level in play
        EXPECT_EQ(game.levelNumberText->GetText(), "LEVEL " + std::to_string(shown));
        const int objects = static_cast<int>(game.activeLevel->LevelDatas.size());
        for (int k = 0; k < objects; ++k) game.NextLevelObject();
        ASSERT_TRUE(run.Popup().isShowing);
        const int next = (index + 1) % levels;
        EXPECT_EQ(run.Popup().levelNumberText->GetText(), "LEVEL " + std::to_string(shown));
        EXPECT_EQ(run.Popup().setProgressText->GetText(), std::to_string(index + 1) + " / " + std::to_string(levels));
        EXPECT_EQ(run.Engine().Prefs().GetInt(kLevelNumPreference), shown);
        EXPECT_EQ(run.Popup().ballIncreaseText->GetNode()->ActiveSelf(), c.ballsAdded > 0);
        EXPECT_EQ(run.Popup().ballIncreaseText->GetText(), "+" + std::to_string(c.ballsAdded) + " BALLS!");
        const SavedGame behind = SaveNow(run, dir.Path());
        EXPECT_EQ(behind.level, next);
        EXPECT_EQ(behind.object, 0);
        EXPECT_EQ(behind.out, 0);
        EXPECT_EQ(behind.total, total + c.ballsAdded);
        EXPECT_EQ(behind.completed, shown);

        const int adsBefore = engine::AdService::Of(run.Engine())->InterstitialRequests();
        run.Popup().Hide(false);
        run.Frames(2);
        // After the set's last level the set-complete screen shows first; the next level waits.
        Quarrytone::Popup* setComplete =
            Quarrytone::PopupManager::Instance()->GetPopupById(Quarrytone::Tumblewick::kSetCompletePopupId);
        ASSERT_NE(setComplete, nullptr);
        EXPECT_EQ(setComplete->isShowing, next == 0);
        if (next == 0) {
            auto* screen = static_cast<Quarrytone::Tumblewick::SetCompletePopup*>(setComplete);
            EXPECT_EQ(screen->setText->GetText(), "ALL " + std::to_string(levels) + " LEVELS CLEARED");
            EXPECT_EQ(screen->nextText->GetText(), "LEVEL " + std::to_string(shown + 1) + " STARTS THE SET AGAIN");
            EXPECT_FALSE(game.isLevelActive);
            EXPECT_EQ(engine::AdService::Of(run.Engine())->InterstitialRequests(), adsBefore);
            setComplete->Hide(false);
            run.Frames(2);
        }
        EXPECT_EQ(engine::AdService::Of(run.Engine())->InterstitialRequests() - adsBefore, c.ad ? 1 : 0);
        EXPECT_TRUE(game.isLevelActive);
        EXPECT_EQ(game.activeLevelIndex, next);
        // The menu shows the stored number plus one: the same number as the game.
        EXPECT_EQ(game.levelNumberText->GetText(), "LEVEL " + std::to_string(shown + 1));
        EXPECT_EQ(BallsInPlay(game), total + c.ballsAdded);
        EXPECT_EQ(game.scoreText->GetText(), "SCORE: 500");
        EXPECT_NE(run.Render().Settings().skyMaterial, game.skyboxes.back());
    }
}

// Every ball of a maze counted out in one frame: all flights end in the same frame, and the one
// that completes the count places the next set while the others still take their last step. A
// ball placed again stays where it was placed, whether the completing ball updates first or last
// (the pool hands balls out in creation order, which is the order the scene updates them in).
TEST(MainSceneTest, BallsCountedInOneFrameAreNotMovedByTheirOldFlightsOncePlacedAgain) {
    for (const bool completingUpdatesFirst : {true, false}) {
        SCOPED_TRACE(completingUpdatesFirst ? "completing ball first in update order" : "completing ball last");
        testsupport::TempDir dir;
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Open());
        run.Frames(1);
        GameManager& game = run.Game();
        game.Clear();
        game.StartLevel(5, 0, game.numBallsTotal);  // the sixth level: two mazes
        run.Frames(1);
        ASSERT_EQ(game.activeLevelObjs.size(), 2u);
        std::vector<Sphere*> balls;
        for (const auto& s : game.activeSpheres) balls.push_back(s.Get());
        ASSERT_EQ(balls.size(), static_cast<std::size_t>(game.numBallsTotal));
        // The last one counted completes the count.
        if (completingUpdatesFirst) std::reverse(balls.begin(), balls.end());
        for (Sphere* s : balls) game.OnSphereExitedLevel(*s);
        ASSERT_EQ(game.numBallsOut, game.numBallsTotal);

        ASSERT_TRUE(run.RunUntil([&] { return game.activeLevelObjIndex == 1; }, 2.0f));
        // Checked in the frame the next set was placed, before physics has moved anything.
        const float ballSize = game.ballTemplate->GetNode()->LocalScale().z;
        const auto grid = Quarrytone::Tumblewick::BallGridPositions(game.numBallsTotal, ballSize, game.Tuning().maze.wallLength);
        ASSERT_EQ(game.activeSpheres.size(), grid.size());
        int moved = 0;
        for (std::size_t k = 0; k < grid.size(); ++k) {
            Sphere* s = game.activeSpheres[k].Get();
            EXPECT_FALSE(s->isAnimating) << "ball " << k;
            EXPECT_EQ(s->GetNode()->Parent(), game.ActiveMainLevelObject()) << "ball " << k;
            if (glm::distance(s->GetNode()->LocalPosition(), grid[k]) > 1e-4f) ++moved;
        }
        EXPECT_EQ(moved, 0);
        run.Frames(30);  // and later frames do not pull them out either
        EXPECT_EQ(BallsInPlay(game), game.numBallsTotal);
    }
}

TEST(MainSceneTest, TheLastSkyOfTheListIsNeverDrawn) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(1);
    GameManager& game = run.Game();
    ASSERT_GE(game.skyboxes.size(), 4u);
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        game.ChangeMySkybox();
        drawn.insert(run.Render().Settings().skyMaterial->name);
    }
    EXPECT_EQ(drawn.size(), game.skyboxes.size() - 1);
    EXPECT_EQ(drawn.count(game.skyboxes.back()->name), 0u);
}

}  // namespace

namespace {
// Degrees the active maze turns during a 90-degree counter-clockwise drag around the screen centre
// that starts at `start` (pixels). `whilePressed` runs between the press and the drag.
float TurnOfDragFrom(GameRun& run, engine::Vec2 start, const std::function<void()>& whilePressed = {}) {
    engine::InputState& input = run.Engine().Input();
    input.PressPointer(start);
    run.Frames(1);
    if (whilePressed) whilePressed();
    engine::Node* maze = run.Game().ActiveMainLevelObject();
    const engine::Quat before = maze->LocalRotation();
    const engine::ScreenSize& s = run.Engine().Screen();
    const engine::Vec2 centre(0.5f * static_cast<float>(s.width), 0.5f * static_cast<float>(s.height));
    for (int step = 1; step <= 30; ++step) {
        const float a = glm::radians(3.0f * static_cast<float>(step));
        const engine::Vec2 d = start - centre;
        input.MovePointer(centre + engine::Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)));
        run.Frames(1);
    }
    input.ReleasePointer();
    run.Frames(1);
    return glm::degrees(glm::angle(glm::inverse(before) * maze->LocalRotation()));
}

// Starts the sixth level of the shipped set (two mazes) and moves play on to its second maze: the
// stack animation has begun when it returns.
void StartMovingToTheSecondMaze(GameRun& run) {
    auto& game = run.Game();
    game.Clear();
    game.StartLevel(5, 0, 3);
    run.Frames(2);
    ASSERT_EQ(game.activeLevelObjs.size(), 2u);
    game.NextLevelObject();
}
}  // namespace

// A press on the HUD (its settings button) belongs to the UI: dragging on from there does not
// turn the maze, while the same drag begun on the open screen does.
TEST(MainSceneTest, ADragBegunOnTheHudDoesNotTurnTheMaze) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    const engine::ScreenSize& s = run.Engine().Screen();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The settings button of the HUD, in screen pixels (an overlay canvas: canvas units times scale).
    engine::Node* button = run.Engine().GetScene().FindNode("settings-button");
    ASSERT_NE(button, nullptr);
    const auto corners = engine::UIGeometry::CanvasCorners(*button->GetComponent<engine::UIRect>());
    const float scale = engine::UIGeometry::RootCanvasOf(*button)->CurrentScaleFactor();
    const engine::Vec2 onButton = 0.25f * (corners[0] + corners[1] + corners[2] + corners[3]) * scale;
    ASSERT_GE(run.Engine().GetSystem<engine::UISystem>()->Elements().HitTest(onButton), 0);
    EXPECT_NEAR(TurnOfDragFrom(run, onButton), 0.0f, 0.01f);
    EXPECT_NEAR(TurnOfDragFrom(run, {0.5f * w, 0.2f * h}), 90.0f, 1.0f);

    // Pressed on the button while the stack moves to the next maze (the input step does not run
    // then) and dragged once the new maze is active: still the UI's drag.
    auto& game = run.Game();
    ASSERT_NO_FATAL_FAILURE(StartMovingToTheSecondMaze(run));
    run.Frames(2);
    ASSERT_TRUE(game.isAnimating);
    const float turned = TurnOfDragFrom(run, onButton, [&] {
        ASSERT_TRUE(run.RunUntil([&] { return !game.isAnimating; }, 3.0f));
    });
    EXPECT_NEAR(turned, 0.0f, 0.01f);
}

// A drag held through the stack's move to the next maze turns the new maze only by what the
// pointer sweeps after the move, not by the angle it swept while the stack moved.
TEST(MainSceneTest, ADragHeldThroughTheStackMoveDoesNotMakeTheNewMazeJump) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    auto& game = run.Game();
    const engine::ScreenSize& s = run.Engine().Screen();
    const engine::Vec2 centre(0.5f * static_cast<float>(s.width), 0.5f * static_cast<float>(s.height));
    const float radius = 0.3f * static_cast<float>(s.height);
    auto pointerAt = [&](float degrees) {
        const float a = glm::radians(degrees);
        return centre + radius * engine::Vec2(std::cos(a), std::sin(a));
    };
    engine::InputState& input = run.Engine().Input();
    input.PressPointer(pointerAt(90.0f));
    run.Frames(1);
    ASSERT_NO_FATAL_FAILURE(StartMovingToTheSecondMaze(run));
    run.Frames(1);
    ASSERT_TRUE(game.isAnimating);
    float angle = 90.0f;
    while (game.isAnimating) {  // the pointer sweeps 120 degrees while the stack moves
        angle = std::min(angle + 4.0f, 210.0f);
        input.MovePointer(pointerAt(angle));
        run.Frames(1);
    }
    ASSERT_GT(angle, 150.0f);
    engine::Node* maze = game.ActiveMainLevelObject();
    const engine::Quat before = maze->LocalRotation();
    run.Frames(3);  // held still on the new maze
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * maze->LocalRotation())), 0.0f, 0.01f);
    for (int step = 1; step <= 10; ++step) {  // and dragged on by 30 degrees
        input.MovePointer(pointerAt(angle + 3.0f * static_cast<float>(step)));
        run.Frames(1);
    }
    input.ReleasePointer();
    run.Frames(1);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * maze->LocalRotation())), 30.0f, 1.0f);
}

namespace {
// Degrees the active maze has turned about its own z axis since `before` (counter-clockwise on
// screen positive).
float TurnSince(const engine::Quat& before, const engine::Node& maze) {
    const engine::Vec3 x = (glm::inverse(before) * maze.LocalRotation()) * engine::Vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}
}  // namespace

// The turn keys are read by the game's own input step at the tuning's rate: Right clockwise, A
// counter-clockwise, and nothing while the stack moves to the next maze.
TEST(MainSceneTest, TurnKeysTurnTheActiveMazeAtTheTuningRateOnlyWhileALevelIsInPlay) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    auto& game = run.Game();
    Quarrytone::Tumblewick::GameTuning tuning = game.Tuning();
    tuning.keyTurnDegreesPerSecond = 90.0f;
    game.ApplyTuning(tuning);
    engine::InputState& input = run.Engine().Input();
    auto hold = [&](engine::Key key, bool held) { input.keyHeld[static_cast<std::size_t>(key)] = held; };

    engine::Node* maze = game.ActiveMainLevelObject();
    engine::Quat before = maze->LocalRotation();
    hold(engine::Key::Right, true);
    run.Frames(30);  // half a second
    hold(engine::Key::Right, false);
    EXPECT_NEAR(TurnSince(before, *maze), -45.0f, 0.01f);

    ASSERT_NO_FATAL_FAILURE(StartMovingToTheSecondMaze(run));
    hold(engine::Key::A, true);
    ASSERT_TRUE(run.RunUntil([&] { return !game.isAnimating; }, 3.0f));
    maze = game.ActiveMainLevelObject();
    EXPECT_NEAR(maze->LocalEulerAngles().z, 0.0f, 0.01f);  // held through the animation: no turn
    before = maze->LocalRotation();
    run.Frames(30);
    hold(engine::Key::A, false);
    EXPECT_NEAR(TurnSince(before, *maze), 45.0f, 0.01f);
}
