// Popups against a player's own taps and drags, routed through the UI's hit testing in the real
// scenes: while a popup zooms or fades, in or out, nothing below it takes the pointer, a double tap
// on the gear does not leave the back key dead after the popup is closed, the level-complete
// popup's buttons and the settings popup's switches do nothing once it is on its way out, and a
// tap anywhere on a switch flips it once.

#include <cmath>

#include <gtest/gtest.h>

#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "framework/ToggleSlider.h"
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
using Quarrytone::SoundManager;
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
// CLOSE nothing is left on the popup list, and the back key acts from the home screen: it quits
// the menu and pauses the game.
TEST_F(PopupInputTest, AfterADoubleTapOnTheGearAndCloseTheBackKeyActsFromTheHomeScreen) {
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
        EXPECT_EQ(run.Engine().QuitRequested(), !inGame);
        if (inGame) {
            EXPECT_TRUE(run.Find("pause-popup")->ActiveSelf());
        }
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

// Every part of the menu's music switch takes a tap and flips it once: the track's two ends and
// middle, the knob, the ON and the OFF label. A drag from one end to the other flips it once.
TEST_F(PopupInputTest, ATapOnAnyPartOfASwitchFlipsItAndADragFlipsItOnce) {
    AppRun run(dir.Path());
    run.Tap("settings-button");
    run.Frames(30);
    Quarrytone::ToggleSlider* music = run.Settings()->musicToggle.Get();
    ASSERT_NE(music, nullptr);
    const auto corners = engine::UIGeometry::ScreenCorners(*music->GetNode()->GetComponent<engine::UIRect>());
    const engine::Vec2 low = corners[0], high = corners[2];  // bottom-left and top-right, pixels
    const float midY = 0.5f * (low.y + high.y);
    const float inset = 0.08f * (high.x - low.x);
    const engine::Vec2 leftEnd{low.x + inset, midY}, rightEnd{high.x - inset, midY};
    struct Part {
        const char* what;
        engine::Vec2 where;
    };
    const Part parts[] = {
        {"left end", leftEnd},
        {"right end", rightEnd},
        {"middle", {0.5f * (low.x + high.x), midY}},
        {"knob", run.ScreenCentre("music-toggle-handle")},
        {"ON label", run.ScreenCentre("music-toggle-on")},
        {"OFF label", run.ScreenCentre("music-toggle-off")},
    };
    SoundManager& sounds = *SoundManager::Instance();
    for (const Part& part : parts) {
        SCOPED_TRACE(part.what);
        const bool before = music->IsOn();
        run.Tap(part.where);
        run.Frames(20);  // the slide
        EXPECT_EQ(music->IsOn(), !before);
        EXPECT_EQ(sounds.IsMusicOn(), !before);
    }

    int reports = 0;
    music->OnValueChanged.Add([&](bool) { ++reports; });
    const bool before = music->IsOn();
    testsupport::DragFromTo(run.Engine(), before ? rightEnd : leftEnd, before ? leftEnd : rightEnd, 12, 1.0f / 60.0f);
    run.Frames(20);
    EXPECT_EQ(music->IsOn(), !before);
    EXPECT_EQ(reports, 1) << "one flip for the whole drag";
}

// CLOSE starts the fade-out: a tap on a switch of the fading popup changes nothing, and a drag
// begun before the tap on CLOSE ends without a change.
TEST_F(PopupInputTest, TheSwitchesOfAHidingPopupTakeNoInput) {
    AppRun run(dir.Path());
    run.Tap("settings-button");
    run.Frames(30);
    Quarrytone::ToggleSlider* sound = run.Settings()->soundToggle.Get();
    ASSERT_TRUE(sound->IsOn());
    const engine::Vec2 knob = run.ScreenCentre("sound-toggle-handle");
    run.Settings()->Hide(false);  // as CLOSE does
    run.Tap(knob);
    run.Frames(30);
    EXPECT_TRUE(sound->IsOn());
    EXPECT_TRUE(SoundManager::Instance()->IsSoundEffectsOn());

    run.Tap("settings-button");
    run.Frames(30);
    engine::InputState& input = run.Engine().Input();
    const engine::Vec2 start = run.ScreenCentre("sound-toggle-handle");
    const auto corners = engine::UIGeometry::ScreenCorners(*sound->GetNode()->GetComponent<engine::UIRect>());
    const float width = corners[2].x - corners[0].x;
    input.PressPointer(start);
    run.Frames(1);
    run.Settings()->Hide(false);
    for (int i = 1; i <= 10; ++i) {  // across to the off end
        input.MovePointer(start - engine::Vec2(0.1f * static_cast<float>(i) * width, 0.0f));
        run.Frames(1);
    }
    input.ReleasePointer();
    run.Frames(30);
    EXPECT_TRUE(sound->IsOn());
    EXPECT_TRUE(SoundManager::Instance()->IsSoundEffectsOn());
    EXPECT_FALSE(sound->isHandleMoving);
}

}  // namespace
