// The level-complete popup: its labels and the "_levelNum" preference from the input values (the
// place in the set shown only when given), leaving for the menu, and the interstitial button.

#include <gtest/gtest.h>

#include "framework/PopupManager.h"
#include "game/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/DesktopServices.h"
#include "platform/ui/Text.h"
#include "screens/LevelCompletePopup.h"
#include "screens/PreferenceKeys.h"
#include "tests/framework/UiFixture.h"

namespace {

using Quarrytone::Tumblewick::kLevelCompletePopupId;
using Quarrytone::Tumblewick::kLevelNumPreference;
using Quarrytone::Tumblewick::kMenuSceneName;

using Quarrytone::PopupData;
using Quarrytone::PopupValue;
using Quarrytone::Tumblewick::LevelCompletePopup;

// Builds the popup from bare nodes with one text per label, registers it with a PopupManager and
// shows it through that manager, as callers of the popup do. The tests then read the labels, the
// stored level, the current scene and the ad service's request count. `closedCalls` ties them
// together: it counts the closed callbacks of every ShowWith in a test, so a test can tell a popup
// that was hidden from one that was left open.
class LevelCompletePopupTest : public testsupport::UiFixture {
protected:
    LevelCompletePopup* popup = nullptr;
    int closedCalls = 0;

    LevelCompletePopupTest() {
        // The ad service that the interstitial test fetches from the engine and uses without a
        // null check is set up here.
        engine::AddDesktopServices(engine);
        engine::Node* root = MakeRect("level-complete-popup", {1080.0f, 1920.0f})->GetNode();
        popup = root->AddComponent<LevelCompletePopup>();
        auto label = [&](const char* name) { return MakeRect(name, {600.0f, 100.0f}, root)->GetNode()->AddComponent<engine::Text>(); };
        popup->levelNumberText = label("level");
        popup->scoreText = label("score");
        popup->ballIncreaseText = label("balls");
        popup->setProgressText = label("set");
        // The popup starts hidden, with its labels already assigned, so showing it is what must
        // make it active.
        root->SetActive(false);
        auto* manager = scene.CreateNode("popups")->AddComponent<Quarrytone::PopupManager>();
        manager->popupInfos.push_back({kLevelCompletePopupId, popup});
        // One frame passes before a test body runs, so the new components are past their first
        // step when ShowWith asks for the manager's instance.
        engine.RunFrame(1.0f / 60.0f);
    }

    // The values are positional: level, score, balls added, then place and size of the set. The
    // last two are appended only for a positive set size, so ShowWith(3, 40, 0) passes three
    // values and ShowWith(10, 1450, 15, 10, 40) passes five.
    void ShowWith(int level, int score, int ballsAdded, int positionInSet = 0, int levelsInSet = 0) {
        std::vector<PopupValue> values{level, score, ballsAdded};
        if (levelsInSet > 0) values.insert(values.end(), {positionInSet, levelsInSet});
        Quarrytone::PopupManager::Instance()->Show(
            kLevelCompletePopupId, PopupData(values),
            Quarrytone::PopupClosed([this](bool, const PopupData&) { ++closedCalls; }));
    }
};

TEST_F(LevelCompletePopupTest, FillsItsLabelsAndRecordsTheLevelForTheMenu) {
    struct Case {
        int level, score, added, position, levels;
        const char* levelText;
        const char* scoreText;
        const char* ballsText;
        bool ballsShown;
        const char* setText;  // nullptr: the line is hidden
    };
    // The ball text is expected even in rows where its node is hidden, so "+0 BALLS!" is still
    // written. Level 52 in a set of 40 has place 52 - 40 = 12, while the level label keeps
    // counting past the set.
    const Case cases[] = {
        {5, 120, 0, 0, 0, "LEVEL 5", "SCORE:  120", "+0 BALLS!", false, nullptr},
        {10, 1450, 15, 10, 40, "LEVEL 10", "SCORE:  1450", "+15 BALLS!", true, "10 / 40"},
        {52, 7000, 0, 12, 40, "LEVEL 52", "SCORE:  7000", "+0 BALLS!", false, "12 / 40"},  // the second round
        {7, 10, 0, 9, 8, "LEVEL 7", "SCORE:  10", "+0 BALLS!", false, nullptr},  // a place beyond the set
        {40, 99999, 10, 40, 40, "LEVEL 40", "SCORE:  99999", "+10 BALLS!", true, "40 / 40"},  // the last level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelText);
        ShowWith(c.level, c.score, c.added, c.position, c.levels);
        EXPECT_EQ(popup->levelNumberText->GetText(), c.levelText);
        EXPECT_EQ(popup->scoreText->GetText(), c.scoreText);
        EXPECT_EQ(popup->ballIncreaseText->GetText(), c.ballsText);
        EXPECT_EQ(popup->ballIncreaseText->GetNode()->ActiveSelf(), c.ballsShown);
        EXPECT_EQ(popup->setProgressText->GetNode()->ActiveSelf(), c.setText != nullptr);
        if (c.setText) {
            EXPECT_EQ(popup->setProgressText->GetText(), c.setText);
        }
        // Read while the popup is still open: the level must be stored on showing, not on closing.
        EXPECT_EQ(engine.Prefs().GetInt(kLevelNumPreference), c.level);
        popup->Hide(false);
        // Half a second (30 frames of 1/60 s) lets the hiding finish before the next row shows the
        // same popup.
        Frames(30, 1.0f / 60.0f);
    }
    // One callback for each of the five rows, although Hide was given false.
    EXPECT_EQ(closedCalls, 5);
    // The preference is in the store's file, where the menu scene reads it.
    engine::PreferenceStore fresh(engine.Data());
    // 40 is the level of the last row, which has overwritten the earlier ones. A second store over
    // the same data can see it only if it was written out.
    EXPECT_EQ(fresh.GetInt(kLevelNumPreference), 40);
}

TEST_F(LevelCompletePopupTest, LoadMenuLeavesForTheMenuWithoutClosingThePopup) {
    bool menuBuilt = false;
    engine.RegisterScene(kMenuSceneName, [&](engine::Scene&) { menuBuilt = true; });
    ShowWith(3, 40, 0);
    popup->LoadMenu();
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(engine.CurrentSceneName(), kMenuSceneName);
    // Leaving for the menu is not reported as a close, so whoever waits for the closed callback is
    // not called.
    EXPECT_EQ(closedCalls, 0);
}

TEST_F(LevelCompletePopupTest, ShowInterstitialAdsAsksTheAdService) {
    engine::AdService* ads = engine::AdService::Of(engine);
    // The check is on the difference, so requests made earlier would not disturb it.
    const int before = ads->InterstitialRequests();
    popup->ShowInterstitialAds();
    EXPECT_EQ(ads->InterstitialRequests(), before + 1);
}

}  // namespace
