// Popups against a player's own taps and drags, routed through the UI's hit testing in the real
// scenes: while a popup zooms or fades, in or out, nothing below it takes the pointer, a double tap
// on the gear does not leave the back key dead after the popup is closed, and the level-complete
// popup's buttons do nothing once it is on its way out.

#include <cmath>

#include <gtest/gtest.h>

#include "framework/PopupManager.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "tests/screens/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::Tumblewick::kMainSceneName;
using Quarrytone::Tumblewick::kMenuSceneName;

using Quarrytone::PopupManager;
using Quarrytone::Tumblewick::GameManager;
using testsupport::AppRun;

class PopupInputTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    engine::LogCapture log;  // keeps the console quiet

    // Starts the game as a player does, from the menu's PLAY.
    static void EnterGame(AppRun& run) {
        run.Tap("start-button");
        run.Frames(2);
        ASSERT_EQ(run.Engine().CurrentSceneName(), kMainSceneName);
        ASSERT_TRUE(GameManager::Exists());
    }

    // Degrees the active maze turns while the pointer goes down at the bottom of the screen and
    // sweeps `degrees` counter-clockwise around the centre, 3 degrees a frame, then lets go.
    static float TurnOfDrag(AppRun& run, float degrees) {
        engine::Node* maze = GameManager::Instance()->ActiveMainLevelObject();
        const engine::Quat before = maze->LocalRotation();
        const engine::ScreenSize& s = run.Engine().Screen();
        const engine::Vec2 centre(0.5f * static_cast<float>(s.width), 0.5f * static_cast<float>(s.height));
        const engine::Vec2 start(centre.x, 0.2f * static_cast<float>(s.height));
        engine::InputState& input = run.Engine().Input();
        input.PressPointer(start);
        run.Frames(1);
        for (float turned = 3.0f; turned <= degrees; turned += 3.0f) {
            const float a = glm::radians(turned);
            const engine::Vec2 d = start - centre;
            input.MovePointer(centre + engine::Vec2(d.x * std::cos(a) - d.y * std::sin(a),
                                                    d.x * std::sin(a) + d.y * std::cos(a)));
            run.Frames(1);
        }
        input.ReleasePointer();
        run.Frames(1);
        return glm::degrees(glm::angle(glm::inverse(before) * maze->LocalRotation()));
    }
};

// The second tap of a double tap lands on the popup zooming in, not on the gear again; after
// CLOSE nothing is left on the popup list, and the back key quits from the home screen, in the
// menu as in the game.
TEST_F(PopupInputTest, AfterADoubleTapOnTheGearAndCloseTheBackKeyQuitsFromTheHomeScreen) {
    for (const bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "in the game" : "in the menu");
        testsupport::TempDir folder;
        AppRun run(folder.Path());
        if (inGame) EnterGame(run);
        if (HasFatalFailure()) return;

        run.Tap("settings-button");
        run.Tap("settings-button");
        ASSERT_TRUE(run.Settings()->isShowing);
        EXPECT_EQ(PopupManager::Instance()->activePopups.size(), 1u);
        run.Frames(30);  // fully open
        run.Tap("settings-close-button");
        run.Frames(30);  // faded out
        EXPECT_FALSE(run.Settings()->isShowing);
        EXPECT_FALSE(run.Settings()->GetNode()->ActiveSelf());
        EXPECT_TRUE(PopupManager::Instance()->activePopups.empty());
        EXPECT_FALSE(run.Engine().QuitRequested());

        run.Engine().Input().backPressed = true;
        run.Frames(1);
        EXPECT_TRUE(run.Engine().QuitRequested());
    }
}

TEST_F(PopupInputTest, ATapOnPlayUnderTheZoomingSettingsPopupDoesNothing) {
    AppRun run(dir.Path());
    run.Tap("settings-button");
    ASSERT_TRUE(run.Settings()->isShowing);
    run.Tap("start-button");  // a frame into the 0.35 s zoom
    run.Frames(2);
    EXPECT_EQ(run.Engine().CurrentSceneName(), kMenuSceneName);
    EXPECT_EQ(run.ads->BannerRequests(), 0);
    EXPECT_TRUE(run.Settings()->isShowing);
}

TEST_F(PopupInputTest, ADragUnderTheZoomingSettingsPopupDoesNotTurnTheMaze) {
    AppRun run(dir.Path());
    EnterGame(run);
    if (HasFatalFailure()) return;
    run.Tap("settings-button");
    ASSERT_TRUE(run.Settings()->isShowing);
    EXPECT_NEAR(TurnOfDrag(run, 45.0f), 0.0f, 0.01f);  // pressed while it zooms in

    // The same drag once the popup is closed and gone turns the maze.
    run.Settings()->Hide(false);
    run.Frames(30);
    EXPECT_NEAR(TurnOfDrag(run, 45.0f), 45.0f, 1.0f);
}

// CONTINUE starts the next level and fades the popup out; a quick second tap on MENU meanwhile
// must not leave for the menu with that level already started.
TEST_F(PopupInputTest, MenuDuringTheLevelCompletePopupsFadeOutDoesNothing) {
    AppRun run(dir.Path());
    EnterGame(run);
    if (HasFatalFailure()) return;
    GameManager& game = *GameManager::Instance();
    game.ActiveLevelCompleted();  // the last maze of level 1 emptied
    run.Frames(30);               // the popup is fully open

    run.Tap("continue-button");
    ASSERT_EQ(game.activeLevelIndex, 1);
    ASSERT_TRUE(game.isLevelActive);
    engine::Node* popup = run.Find("level-complete-popup");
    ASSERT_TRUE(popup->ActiveSelf()) << "still fading out";
    run.Tap("menu-button");
    run.Frames(30);
    EXPECT_EQ(run.Engine().CurrentSceneName(), kMainSceneName);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_TRUE(game.isLevelActive);
}

}  // namespace
