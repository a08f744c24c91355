// The level-complete popup: its labels and the "_levelNum" preference from the three input
// values, leaving for the menu, and the interstitial button.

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

class LevelCompletePopupTest : public testsupport::UiFixture {
protected:
    LevelCompletePopup* popup = nullptr;
    int closedCalls = 0;

    LevelCompletePopupTest() {
        engine::AddDesktopServices(engine);
        engine::Node* root = MakeRect("level-complete-popup", {1080.0f, 1920.0f})->GetNode();
        popup = root->AddComponent<LevelCompletePopup>();
        auto label = [&](const char* name) { return MakeRect(name, {600.0f, 100.0f}, root)->GetNode()->AddComponent<engine::Text>(); };
        popup->levelNumberText = label("level");
        popup->scoreText = label("score");
        popup->ballIncreaseText = label("balls");
        root->SetActive(false);
        auto* manager = scene.CreateNode("popups")->AddComponent<Quarrytone::PopupManager>();
        manager->popupInfos.push_back({kLevelCompletePopupId, popup});
        engine.RunFrame(1.0f / 60.0f);
    }

    void ShowWith(int level, int score, int ballsAdded) {
        Quarrytone::PopupManager::Instance()->Show(
            kLevelCompletePopupId, PopupData(std::vector<PopupValue>{level, score, ballsAdded}),
            Quarrytone::PopupClosed([this](bool, const PopupData&) { ++closedCalls; }));
    }
};

TEST_F(LevelCompletePopupTest, FillsItsLabelsAndRecordsTheLevelForTheMenu) {
    struct Case {
        int level, score, added;
        const char* levelText;
        const char* scoreText;
        const char* ballsText;
        bool ballsShown;
    };
    const Case cases[] = {
        {5, 120, 0, "LEVEL 5", "SCORE:  120", "+0 BALLS!", false},
        {10, 1450, 15, "LEVEL 10", "SCORE:  1450", "+15 BALLS!", true},
        {32, 99999, 10, "LEVEL 32", "SCORE:  99999", "+10 BALLS!", true},  // the last level, before play wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelText);
        ShowWith(c.level, c.score, c.added);
        EXPECT_EQ(popup->levelNumberText->GetText(), c.levelText);
        EXPECT_EQ(popup->scoreText->GetText(), c.scoreText);
        EXPECT_EQ(popup->ballIncreaseText->GetText(), c.ballsText);
        EXPECT_EQ(popup->ballIncreaseText->GetNode()->ActiveSelf(), c.ballsShown);
        EXPECT_EQ(engine.Prefs().GetInt(kLevelNumPreference), c.level);
        popup->Hide(false);
        Frames(30, 1.0f / 60.0f);
    }
    EXPECT_EQ(closedCalls, 3);
    // The preference is in the store's file, where the menu scene reads it.
    engine::PreferenceStore fresh(engine.Data());
    EXPECT_EQ(fresh.GetInt(kLevelNumPreference), 32);
}

TEST_F(LevelCompletePopupTest, LoadMenuLeavesForTheMenuWithoutClosingThePopup) {
    bool menuBuilt = false;
    engine.RegisterScene(kMenuSceneName, [&](engine::Scene&) { menuBuilt = true; });
    ShowWith(3, 40, 0);
    popup->LoadMenu();
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(engine.CurrentSceneName(), kMenuSceneName);
    EXPECT_EQ(closedCalls, 0);
}

TEST_F(LevelCompletePopupTest, ShowInterstitialAdsAsksTheAdService) {
    engine::AdService* ads = engine::AdService::Of(engine);
    const int before = ads->InterstitialRequests();
    popup->ShowInterstitialAds();
    EXPECT_EQ(ads->InterstitialRequests(), before + 1);
}

}  // namespace
