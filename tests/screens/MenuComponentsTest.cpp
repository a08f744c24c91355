// The menu's components: the next level's label, start (scene change and banner), links,
// sharing with the copied notice, the app info kept across loads, the spin rate and the Android
// share dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "game/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "screens/AppInfo.h"
#include "screens/MenuManager.h"
#include "screens/MenuSpin.h"
#include "screens/PreferenceKeys.h"
#include "screens/ShareAndRate.h"
#include "screens/ShareText.h"
#include "screens/ToastNotice.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using Quarrytone::Tumblewick::kLevelNumPreference;
using Quarrytone::Tumblewick::kMainSceneName;
using Quarrytone::Tumblewick::kMenuSceneName;

// Counts the physics steps its node went through.
struct StepCounter : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class MenuComponentsTest : public testsupport::ScreensFixture {
protected:
    explicit MenuComponentsTest(engine::ShareSheet::Route shareRoute = engine::ShareSheet::Route::Clipboard)
        : ScreensFixture(shareRoute) {}

    MenuManager* menu = nullptr;
    engine::Text* label = nullptr;
    ToastNotice* notice = nullptr;
    AppInfo* info = nullptr;

    // The menu as a scene would hold it, loaded as the scene "menu-test"; `storedLevel` < 0
    // leaves "_levelNum" unset.
    void BuildMenu(int storedLevel) {
        if (storedLevel >= 0) engine.Prefs().SetInt(kLevelNumPreference, storedLevel);
        engine.RegisterScene("menu-test", [this](engine::Scene& s) {
            if (!AppInfo::Instance()) info = s.CreateNode("app-info")->AddComponent<AppInfo>();
            engine::Node* canvas = s.CreateNode("canvas");
            canvas->AddComponent<engine::Canvas>();
            label = s.CreateNode("level-text", canvas)->AddComponent<engine::Text>();
            engine::Node* noticeNode = s.CreateNode("notice", canvas);
            notice = noticeNode->AddComponent<ToastNotice>();
            notice->label = noticeNode->AddComponent<engine::Text>();
            noticeNode->SetActive(false);
            menu = s.CreateNode("menu")->AddComponent<MenuManager>();
            menu->LevelText = label;
            menu->shareNotice = notice;
        });
        engine.LoadSceneNow("menu-test");
        Frames(1);
    }
};

TEST_F(MenuComponentsTest, LevelLabelShowsTheStoredLevelPlusOne) {
    // -1 first: nothing stored yet. 10 stands for the last configured level: no wrap-around. The
    // largest integer a preference file can hold must not overflow the label.
    for (const auto& [stored, expected] : {std::pair{-1, "LEVEL 1"}, {0, "LEVEL 1"}, {7, "LEVEL 8"}, {10, "LEVEL 11"},
                                           {2147483647, "LEVEL 2147483648"}}) {
        SCOPED_TRACE(stored);
        BuildMenu(stored);
        EXPECT_EQ(label->GetText(), expected);
        EXPECT_EQ(menu->Level, stored < 0 ? 0 : stored);
    }
}

TEST_F(MenuComponentsTest, StartLoadsMainAfterTheFrameAndRequestsOneBannerPerPress) {
    int mainBuilt = 0;
    engine.RegisterScene(kMainSceneName, [&](engine::Scene&) { ++mainBuilt; });
    BuildMenu(-1);
    EXPECT_TRUE(ads->Initialized());  // the menu's per-frame step brought the ad service up
    menu->StartGame();
    EXPECT_EQ(mainBuilt, 0);  // the change waits for the end of the frame
    EXPECT_EQ(ads->BannerRequests(), 1);
    EXPECT_EQ(ads->LastBannerPosition(), engine::AdPosition::Bottom);
    EXPECT_EQ(ads->LastBannerSize(), engine::AdSize::SmartBanner);
    Frames(1);
    EXPECT_EQ(mainBuilt, 1);
    EXPECT_EQ(engine.CurrentSceneName(), kMainSceneName);

    // Back in a menu, a second press requests another banner.
    engine.RegisterScene(kMenuSceneName, [&](engine::Scene& s) {
        auto* m = s.CreateNode("menu")->AddComponent<MenuManager>();
        menu = m;
    });
    engine.LoadSceneNow(kMenuSceneName);
    Frames(1);
    menu->StartGame();
    EXPECT_EQ(ads->BannerRequests(), 2);
    EXPECT_EQ(ads->BannersShown(), 2);
}

TEST_F(MenuComponentsTest, PlaceholderLinksAreRefusedAndRealOnesOpened) {
    BuildMenu(-1);
    engine::LogCapture log;
    menu->MoreGame();
    menu->RateUs();
    EXPECT_TRUE(links->Opened().empty());
    EXPECT_EQ(links->RefusedCount(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[More games URL]"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Rate us URL]"), 1);

    info->MORE_GAME = "https://example.com/games";
    info->RATE_US = "market://details?id=com.example.tumblewick";
    menu->MoreGame();
    menu->RateUs();
    EXPECT_EQ(links->Opened(), (std::vector<std::string>{"https://example.com/games",
                                                          "market://details?id=com.example.tumblewick"}));
}

TEST_F(MenuComponentsTest, ShareCopiesTheTextAndShowsTheNoticeOnlyOnSuccess) {
    BuildMenu(-1);
    info->SHARE_TEXT = "Play Tumblewick";
    clipboardFails = true;
    {
        engine::LogCapture log;
        menu->Share();
    }
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_FALSE(notice->GetNode()->ActiveSelf());

    clipboardFails = false;
    menu->Share();
    EXPECT_EQ(clipboard, std::vector<std::string>{"Play Tumblewick"});
    EXPECT_TRUE(notice->IsShowing());
    EXPECT_EQ(notice->label->GetText(), MenuManager::kCopiedNotice);
    Frames(60, 0.05f);  // 3 s: past fade in, hold and fade out
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_FALSE(notice->GetNode()->ActiveSelf());
}

// A phone's share sheet shows itself: the text goes, and no "copied" notice does.
class MenuWithSystemShareSheetTest : public MenuComponentsTest {
protected:
    MenuWithSystemShareSheetTest() : MenuComponentsTest(engine::ShareSheet::Route::SystemSheet) {}
};

TEST_F(MenuWithSystemShareSheetTest, TheTextIsSharedWithoutACopiedNotice) {
    BuildMenu(-1);
    info->SHARE_TEXT = "Play Tumblewick";
    menu->Share();
    EXPECT_EQ(clipboard, std::vector<std::string>{"Play Tumblewick"});
    EXPECT_FALSE(notice->IsShowing());
}

TEST_F(MenuComponentsTest, AShareTextThatIsStillAPlaceholderIsNotShared) {
    BuildMenu(-1);
    ASSERT_EQ(info->SHARE_TEXT, "[Share text]");
    engine::LogCapture log;
    menu->Share();
    EXPECT_TRUE(clipboard.empty());
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Share text]"), 1);
}

TEST_F(MenuComponentsTest, LinksAndShareWithoutAppInfoLogAnErrorAndDoNothing) {
    menu = scene.CreateNode("menu")->AddComponent<MenuManager>();
    Frames(1);
    ASSERT_EQ(AppInfo::Instance(), nullptr);
    engine::LogCapture log;
    menu->MoreGame();
    menu->Share();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AppInfo"), 2);
    EXPECT_TRUE(clipboard.empty());
    EXPECT_EQ(links->RefusedCount(), 0);
}

TEST_F(MenuComponentsTest, ASecondAppInfoRemovesItselfAndTheFirstSurvivesSceneLoads) {
    engine.RegisterScene(kMenuSceneName, [](engine::Scene& s) {
        auto* copy = s.CreateNode("app-info")->AddComponent<AppInfo>();
        copy->SHARE_TEXT = "second";
    });
    engine.LoadSceneNow(kMenuSceneName);
    Frames(1);
    AppInfo* first = AppInfo::Instance();
    ASSERT_NE(first, nullptr);
    first->SHARE_TEXT = "first";

    engine.LoadSceneNow(kMenuSceneName);  // the scene that holds one is loaded again
    Frames(1);
    EXPECT_EQ(AppInfo::Instance(), first);
    EXPECT_EQ(AppInfo::Instance()->SHARE_TEXT, "first");
    EXPECT_EQ(scene.FindAll<AppInfo>(true).size(), 1u);  // the copy's node is gone
}

TEST_F(MenuComponentsTest, SpinTurnsFiftyDegreesPerSecondOfPhysicsTimeAtAnyFrameRate) {
    for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(frame);
        engine::Node* node = scene.CreateNode("spinner");
        node->AddComponent<MenuSpin>();
        auto* counter = node->AddComponent<StepCounter>();
        Frames(static_cast<int>(std::lround(0.5f / frame)), frame);
        // About 0.5 s of physics steps at 50 degrees per second.
        const float steps = static_cast<float>(counter->steps);
        const engine::Vec3 tip = node->TransformPoint({0.0f, 1.0f, 0.0f});
        const float turned = std::atan2(-tip.x, tip.y) * 180.0f / 3.14159265f;
        EXPECT_NEAR(turned, 50.0f * steps * engine.Time().fixedDeltaTime, 0.05f);
        EXPECT_NEAR(turned, 25.0f, 0.5f);
        node->Destroy();
        Frames(1, 0.0f);
    }
}

TEST(ShareText, PlaceholdersAndBlanksAreNotFilledIn) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/tumblewick", true},
        {"Tumblewick: turn the mazes, drop every ball.", true},
        {"odd ] then [ brackets", true},
        {"[Store page URL]", false},
        {"Get it here: [Store page URL]", false},
        {"", false},
        {" \t\n", false},
    };
    for (const auto& [text, filled] : cases) EXPECT_EQ(IsFilledIn(text), filled) << text;
    EXPECT_EQ(FirstFilledIn({"[Store page URL]", "", "Play it", "later"}), "Play it");
    EXPECT_EQ(FirstFilledIn({"[Store page URL]", "[Share text]"}), "");
}

// The text of the ACTION_SEND intent made by the bridge calls from `from` on, or none when they
// made no intent.
std::optional<std::string> SharedAndroidText(const engine::AndroidBridge& bridge, std::size_t from) {
    const auto& calls = bridge.Desktop()->Calls();
    for (std::size_t i = from; i + 1 < calls.size(); ++i) {
        // The key is read, then handed to putExtra with the text.
        if (calls[i].member == "EXTRA_TEXT" && calls[i + 1].member == "putExtra") return calls[i + 1].args.at(1).Text();
    }
    return std::nullopt;
}

// The store link is the message; while it is a placeholder the share text goes without a link,
// then the subject; with nothing filled in no dialog opens.
TEST_F(MenuComponentsTest, AndroidShareNeverSendsAPlaceholder) {
    struct Case {
        const char* name;
        std::string body, shareText, subject;
        std::optional<std::string> sent;
    };
    const Case cases[] = {
        {"real store link", "https://example.com/t", "Play it", "Install", "https://example.com/t"},
        {"placeholder link", "[Store page URL]", "Play it", "Install", "Play it"},
        {"placeholder link and text", "[Store page URL]", "[Share text]", "Install", "Install"},
        {"nothing filled in", "[Store page URL]", "[Share text]", "", std::nullopt},
    };
    info = scene.CreateNode("app-info")->AddComponent<AppInfo>();
    auto* share = scene.CreateNode("share")->AddComponent<ShareAndRate>();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = bridge->Desktop()->Calls().size();
        share->body = c.body;
        share->subject = c.subject;
        info->SHARE_TEXT = c.shareText;
        engine::LogCapture log;
        share->OnAndroidTextSharingClick();
        Frames(1);
        EXPECT_EQ(SharedAndroidText(*bridge, from), c.sent);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[ShareAndRate] Nothing to share"), c.sent ? 0 : 1);
        if (!c.sent) {
            EXPECT_EQ(bridge->Desktop()->Calls().size(), from) << "no dialog";
        }
    }
}

TEST_F(MenuComponentsTest, AndroidShareRunsAtTheEndOfTheFrameThroughTheBridge) {
    auto* share = scene.CreateNode("share")->AddComponent<ShareAndRate>();
    share->body = "https://example.com/tumblewick";
    Frames(1);
    share->OnAndroidTextSharingClick();
    ASSERT_TRUE(bridge->Desktop()->Calls().empty());  // waits for the end of the frame
    Frames(1);
    const auto& calls = bridge->Desktop()->Calls();
    std::vector<std::string> members;
    for (const auto& c : calls) members.push_back(c.member);
    EXPECT_EQ(members, (std::vector<std::string>{"", "ACTION_SEND", "setAction", "setType", "EXTRA_SUBJECT",
                                                 "putExtra", "EXTRA_TEXT", "putExtra", "", "createChooser",
                                                 "startActivity"}));
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0].target, "android.content.Intent");
    EXPECT_EQ(calls[3].args.at(0).Text(), "text/plain");
    EXPECT_EQ(calls[5].args.at(1).Text(), "Install this amazing Game");
    EXPECT_EQ(calls[7].args.at(1).Text(), "https://example.com/tumblewick");
    EXPECT_EQ(calls[8].kind, engine::AndroidCall::Kind::CurrentActivity);
    EXPECT_EQ(calls[9].args.at(1).Text(), "Share Via");
    // The chooser the static call returned is what the activity starts.
    ASSERT_TRUE(std::holds_alternative<engine::AndroidObjectRef>(calls[9].result));
    EXPECT_EQ(calls[10].args.at(0).Object().Id(), std::get<engine::AndroidObjectRef>(calls[9].result).id);
    EXPECT_EQ(calls[10].args.at(0).Object().ClassName(), "android.content.Intent");
}

}  // namespace
