// The whole flow headless, across restarts in one data folder: the menu shows "LEVEL 1" on a
// first run, start opens the game, level 1 is completed, the popup's menu button returns to a
// menu showing "LEVEL 2", and after a restart the menu still shows "LEVEL 2" and the game
// resumes on level 2. Also: the music switch set in the menu's settings popup stops the loop and
// survives a restart, placeholder links are refused, and the back key closes the popup first,
// then quits on the menu's home screen; in the game it pauses, and the pause popup's MENU leads
// to the menu (the progress saved) where the back key quits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/HapticsManager.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "framework/ToggleSlider.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"
#include "platform/services/AndroidBridge.h"
#include "screens/AppInfo.h"
#include "screens/SettingsPopup.h"
#include "screens/ShareAndRate.h"
#include "tests/screens/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::Tumblewick::kMainSceneName;
using Quarrytone::Tumblewick::kMenuSceneName;

using Quarrytone::SoundManager;
using Quarrytone::Tumblewick::GameManager;
using testsupport::AppRun;

class MenuFlowTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    engine::LogCapture log;  // keeps the console quiet
};

TEST_F(MenuFlowTest, LevelProgressReachesTheMenuAndSurvivesARestart) {
    {
        AppRun run(dir.Path());
        EXPECT_EQ(run.Engine().CurrentSceneName(), kMenuSceneName);
        EXPECT_EQ(run.LevelLabel(), "LEVEL 1");
        run.Click("start-button");
        ASSERT_EQ(run.Engine().CurrentSceneName(), kMainSceneName);
        EXPECT_EQ(run.ads->BannerRequests(), 1);
        ASSERT_TRUE(GameManager::Exists());
        EXPECT_EQ(GameManager::Instance()->activeLevelIndex, 0);

        GameManager::Instance()->ActiveLevelCompleted();  // the last maze of level 1 emptied
        run.Frames(30);
        run.Click("menu-button");  // on the level-complete popup
        ASSERT_EQ(run.Engine().CurrentSceneName(), kMenuSceneName);
        EXPECT_EQ(run.LevelLabel(), "LEVEL 2");
    }
    AppRun restarted(dir.Path());
    EXPECT_EQ(restarted.LevelLabel(), "LEVEL 2");
    restarted.Click("start-button");
    ASSERT_TRUE(GameManager::Exists());
    EXPECT_EQ(GameManager::Instance()->activeLevelIndex, 1);
    EXPECT_EQ(GameManager::Instance()->activeLevel->LevelNumber, 2);
}

TEST_F(MenuFlowTest, TheMenuWritesTheGamesRecordBackAsTheGameWroteIt) {
    AppRun run(dir.Path());
    run.Click("start-button");
    ASSERT_TRUE(GameManager::Exists());
    GameManager::Instance()->IncScore(7);
    GameManager::Instance()->ActiveLevelCompleted();
    run.Frames(30);
    run.Click("menu-button");
    ASSERT_EQ(run.Engine().CurrentSceneName(), kMenuSceneName);
    const auto byTheGame = run.Engine().Data().Read("save.json");
    ASSERT_TRUE(byTheGame.has_value());
    ASSERT_NE(byTheGame->find("\"game\""), std::string::npos) << *byTheGame;

    run.Engine().SetPaused(true);  // the menu saves
    run.Engine().SetPaused(false);
    const auto byTheMenu = run.Engine().Data().Read("save.json");
    ASSERT_TRUE(byTheMenu.has_value());
    EXPECT_EQ(*byTheMenu, *byTheGame);
}

TEST_F(MenuFlowTest, MusicSwitchedOffInTheMenuStopsTheLoopAndStaysOffAfterARestart) {
    {
        AppRun run(dir.Path());
        ASSERT_TRUE(SoundManager::Instance()->IsMusicOn());
        ASSERT_EQ(SoundManager::Instance()->loopingAudioSources.size(), 1u);  // the menu's music
        run.Click("settings-button");
        auto* settings = run.Settings();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(settings->isShowing);
        ASSERT_TRUE(settings->musicToggle->IsOn());
        settings->musicToggle->Toggle();
        EXPECT_FALSE(SoundManager::Instance()->IsMusicOn());
        EXPECT_TRUE(SoundManager::Instance()->loopingAudioSources.empty());
    }
    AppRun restarted(dir.Path());
    EXPECT_FALSE(SoundManager::Instance()->IsMusicOn());
    EXPECT_TRUE(SoundManager::Instance()->loopingAudioSources.empty());
    restarted.Click("settings-button");
    EXPECT_FALSE(restarted.Settings()->musicToggle->IsOn());
    restarted.Click("settings-close-button");
    restarted.Frames(30);
    restarted.Click("start-button");  // the game scene reads the same switch
    ASSERT_EQ(restarted.Engine().CurrentSceneName(), kMainSceneName);
    EXPECT_FALSE(SoundManager::Instance()->IsMusicOn());
    EXPECT_TRUE(SoundManager::Instance()->loopingAudioSources.empty());
}

TEST_F(MenuFlowTest, PlaceholderLinksAreRefusedWithAWarning) {
    AppRun run(dir.Path());
    run.Click("more-games-button");
    run.Click("rate-button");
    EXPECT_TRUE(run.links->Opened().empty());
    EXPECT_EQ(run.links->RefusedCount(), 2);
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "[More games URL]"), 1);
    EXPECT_EQ(run.Engine().CurrentSceneName(), kMenuSceneName);
}

// The shipped store page link is still a placeholder: the phone's share dialog sends the menu's
// share text without a link.
TEST_F(MenuFlowTest, ThePhonesShareOfTheShippedMenuSendsTheShareTextAndNoPlaceholder) {
    AppRun run(dir.Path());
    auto shares = run.Engine().GetScene().FindAll<ShareAndRate>(true);
    ASSERT_EQ(shares.size(), 1u);
    ASSERT_NE(AppInfo::Instance(), nullptr);
    shares.front()->OnAndroidTextSharingClick();
    run.Frames(1);
    const auto& calls = engine::AndroidBridge::Of(run.Engine())->Desktop()->Calls();
    std::vector<std::string> texts;  // every text handed to the intent
    for (const auto& call : calls) {
        for (const auto& arg : call.args) {
            if (arg.IsText()) texts.push_back(arg.Text());
        }
    }
    ASSERT_FALSE(texts.empty());
    for (const std::string& t : texts) EXPECT_EQ(t.find('['), std::string::npos) << t;
    EXPECT_NE(std::find(texts.begin(), texts.end(), AppInfo::Instance()->SHARE_TEXT), texts.end());
}

TEST_F(MenuFlowTest, BackKeyClosesThePopupThenGoesBackAScreenThenQuits) {
    AppRun run(dir.Path());
    auto back = [&] {
        run.Engine().Input().backPressed = true;
        run.Frames(30);
    };
    run.Click("settings-button");
    back();
    EXPECT_FALSE(run.Settings()->isShowing);
    EXPECT_FALSE(run.Engine().QuitRequested());

    run.Click("help-button");
    back();
    EXPECT_FALSE(run.Engine().QuitRequested());  // back from the help screen to the home screen
    back();
    EXPECT_TRUE(run.Engine().QuitRequested());
}

// game -> back (pause) -> back (resume) -> back (pause) -> MENU -> back: quit, level 2 saved.
TEST_F(MenuFlowTest, BackKeyInTheGamePausesAndTheWayOutIsThePausePopupsMenu) {
    AppRun run(dir.Path());
    run.Click("start-button");
    GameManager::Instance()->ActiveLevelCompleted();
    run.Frames(30);
    auto back = [&](int frames) {
        run.Engine().Input().backPressed = true;
        run.Frames(frames);
    };
    back(5);  // closes the level-complete popup: level 2 starts
    ASSERT_EQ(GameManager::Instance()->activeLevelIndex, 1);
    engine::Node* pause = run.Find("pause-popup");
    back(30);
    EXPECT_FALSE(run.Engine().QuitRequested());
    EXPECT_TRUE(pause->ActiveSelf()) << "paused";
    back(30);
    EXPECT_FALSE(pause->ActiveSelf()) << "resumed";
    back(30);
    ASSERT_TRUE(pause->ActiveSelf());
    run.Tap("pause-menu-button");
    run.Frames(2);
    ASSERT_EQ(run.Engine().CurrentSceneName(), kMenuSceneName);
    EXPECT_EQ(run.LevelLabel(), "LEVEL 2");
    const auto saved = run.Engine().Data().Read("save.json");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find(R"("activeLevelIndex":1)"), std::string::npos) << *saved;
    back(1);
    EXPECT_TRUE(run.Engine().QuitRequested());
}

// A short pulse for every ball that leaves and a longer one for a completed level, through the
// device's haptics; nothing once VIBRATION is off, and the switch outlives the scene.
TEST_F(MenuFlowTest, TheGameVibratesForABallOutAndALevelCompleteWhileVibrationIsOn) {
    AppRun run(dir.Path());
    run.Click("start-button");
    GameManager& game = *GameManager::Instance();
    auto* ball = game.activeSpheres.front().Get();
    ASSERT_NE(ball, nullptr);
    game.OnSphereExitedLevel(*ball);  // as its exit trigger reports it
    game.ActiveLevelCompleted();
    ASSERT_EQ(run.rumbles.size(), 2u);
    EXPECT_EQ(run.rumbles[0].milliseconds, GameManager::kBallOutPulse.milliseconds);
    EXPECT_EQ(run.rumbles[1].milliseconds, GameManager::kLevelCompletePulse.milliseconds);
    EXPECT_LT(run.rumbles[0].milliseconds, run.rumbles[1].milliseconds);

    Quarrytone::HapticsManager::Instance()->SetVibrationOn(false);
    run.Frames(30);
    run.Tap("continue-button");
    run.Frames(2);
    game.OnSphereExitedLevel(*game.activeSpheres.front().Get());
    game.ActiveLevelCompleted();
    EXPECT_EQ(run.rumbles.size(), 2u);
    run.Frames(30);
    run.Tap("menu-button");
    run.Frames(2);
    ASSERT_EQ(run.Engine().CurrentSceneName(), kMenuSceneName);
    EXPECT_FALSE(Quarrytone::HapticsManager::Instance()->IsVibrationOn());
}

}  // namespace
