// The platform services of this build, and the Android forms run over a recording bridge back end:
// the share sheet, links and the store page go out as intents, and ads never block play.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/AndroidServices.h"
#include "platform/services/Haptics.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ShareSheet.h"
#include "tests/services/ScriptedAndroidBackend.h"
#include "tests/support/TempDir.h"

using engine::AndroidInvocation;
using engine::AndroidReply;

namespace {

// Each test starts with an engine that has no platform services yet and adds either the desktop or
// the Android set itself. Members are destroyed in reverse order: the engine goes first, while its
// data folder and the call log still exist.
class PlatformServicesTest : public ::testing::Test {
protected:
    testsupport::AndroidBackendLog record;  // before the engine: its bridge writes releases here as it goes
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};

    // The members of the recorded calls, in order ("" for a constructor or the activity).
    std::vector<std::string> Members() const {
        std::vector<std::string> members;
        for (const auto& call : record.calls) members.push_back(call.member);
        return members;
    }
};

}  // namespace

TEST_F(PlatformServicesTest, ThisBuildAddsTheDesktopServices) {
    // Built for another platform, this test stops at compile time instead of failing when run.
    static_assert(engine::kServicePlatform == engine::ServicePlatform::Desktop);
    engine::AddPlatformServices(engine);
    ASSERT_NE(engine::AndroidBridge::Of(engine), nullptr);
    // The bridge exists on the desktop too; a non-null Desktop() shows that it runs over the
    // desktop back end.
    EXPECT_NE(engine::AndroidBridge::Of(engine)->Desktop(), nullptr);
    ASSERT_NE(engine::ShareSheet::Of(engine), nullptr);
    EXPECT_EQ(engine::ShareSheet::Of(engine)->GetRoute(), engine::ShareSheet::Route::Clipboard);
    ASSERT_NE(engine::AdService::Of(engine), nullptr);
    EXPECT_EQ(engine::AdService::Of(engine)->ProviderName(), "desktop");
    EXPECT_NE(engine::LinkOpener::Of(engine), nullptr);
    EXPECT_NE(engine::Haptics::Of(engine), nullptr);
}

TEST_F(PlatformServicesTest, AndroidHasHapticsToo) {
    // The engine takes ownership of the back end, which holds only a reference to `record`, so the
    // test can still read the calls afterwards.
    engine::AddAndroidServices(engine, std::make_unique<testsupport::ScriptedAndroidBackend>(record));
    ASSERT_NE(engine::Haptics::Of(engine), nullptr);
    EXPECT_EQ(engine::Haptics::Of(engine)->Backend().Name(), "SDL haptic");
}

TEST_F(PlatformServicesTest, AndroidShareOpensTheSystemShareSheetWithTheText) {
    engine::AddAndroidServices(engine, std::make_unique<testsupport::ScriptedAndroidBackend>(record));
    engine::ShareSheet* sheet = engine::ShareSheet::Of(engine);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetRoute(), engine::ShareSheet::Route::SystemSheet);

    engine::LogCapture log;
    EXPECT_TRUE(sheet->Share("Turn the mazes, drop every ball."));
    // ASSERT rather than EXPECT: the checks below index into the calls and would read past the end
    // if the sequence were shorter. In this order, calls[3] is setType, calls[5] putExtra,
    // calls[7] createChooser and calls[8] startActivity.
    ASSERT_EQ(Members(), (std::vector<std::string>{"", "ACTION_SEND", "setAction", "setType", "EXTRA_TEXT", "putExtra", "",
                                                   "createChooser", "startActivity"}));
    EXPECT_EQ(record.calls[3].args.at(0).Text(), "text/plain");
    // Argument 0 of putExtra is the key, so the shared text is argument 1.
    EXPECT_EQ(record.calls[5].args.at(1).Text(), "Turn the mazes, drop every ball.");
    // createChooser takes the intent first and the chooser's title second.
    EXPECT_EQ(record.calls[7].args.at(1).Text(), "Share Via");
    // The activity is started with an Intent object, not with the text or the title.
    EXPECT_EQ(record.calls[8].args.at(0).Object().ClassName(), "android.content.Intent");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[ShareSheet] Share sheet opened."), 1);
}

TEST_F(PlatformServicesTest, AndroidLinksAndTheStorePageOpenWithAViewIntent) {
    engine::AddAndroidServices(engine, std::make_unique<testsupport::ScriptedAndroidBackend>(record));
    engine::LinkOpener* links = engine::LinkOpener::Of(engine);
    ASSERT_NE(links, nullptr);
    for (const char* url : {"market://details?id=com.quarrytone.tumblewick", "https://example.com/games"}) {
        SCOPED_TRACE(url);
        // The log keeps growing across calls, so it is emptied for each URL; otherwise the second
        // pass would compare ten members with five, and calls[0] would still be the first URL's.
        record.calls.clear();
        EXPECT_TRUE(links->Open(url));
        // The URL is parsed first because the Intent constructor needs the Uri. The two empty
        // names are the constructor and the activity, which the kinds checked below tell apart.
        ASSERT_EQ(Members(), (std::vector<std::string>{"parse", "ACTION_VIEW", "", "", "startActivity"}));
        EXPECT_EQ(record.calls[0].className, "android.net.Uri");
        EXPECT_EQ(record.calls[0].args.at(0).Text(), url);
        EXPECT_EQ(record.calls[2].kind, AndroidInvocation::Kind::NewObject);
        // In JNI notation this is the constructor taking an action string and a Uri; V is the void
        // return that every constructor has.
        EXPECT_EQ(record.calls[2].signature, "(Ljava/lang/String;Landroid/net/Uri;)V");
        EXPECT_EQ(record.calls[3].kind, AndroidInvocation::Kind::CurrentActivity);
    }
    // A placeholder never reaches the phone.
    record.calls.clear();
    engine::LogCapture log;
    EXPECT_FALSE(links->Open("[Rate us URL]"));
    EXPECT_TRUE(record.calls.empty());
}

TEST_F(PlatformServicesTest, AnIntentNoAppTakesIsAFailureNotASuccess) {
    // Only startActivity fails. For other members the nullopt brings the back end's usual reply,
    // so the services get through building the intent and meet the failure at the last step, as
    // with a phone that has no matching app.
    engine::AddAndroidServices(engine, std::make_unique<testsupport::ScriptedAndroidBackend>(
                                           record, [](const AndroidInvocation& call) -> std::optional<AndroidReply> {
                                               if (call.member != "startActivity") return std::nullopt;
                                               return AndroidReply::Failure(
                                                   "android.content.ActivityNotFoundException: No Activity found");
                                           }));
    engine::LogCapture log;
    EXPECT_FALSE(engine::LinkOpener::Of(engine)->Open("market://details?id=com.quarrytone.tumblewick"));
    // The URL passes the link check, so this warning is about the system's failure and not about a
    // refused link.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[LinkOpener] The system could not open market://"), 1);
    EXPECT_FALSE(engine::ShareSheet::Of(engine)->Share("Play it"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[ShareSheet] Could not open the share sheet: "
                                                   "android.content.ActivityNotFoundException"),
              1);
    // A share counts only once it has succeeded, so the failed attempt leaves the count at zero.
    EXPECT_EQ(engine::ShareSheet::Of(engine)->ShareCount(), 0);
}

TEST_F(PlatformServicesTest, AndroidAdsAreAcceptedAndDroppedWithoutAnAdSdk) {
    engine::AddAndroidServices(engine, std::make_unique<testsupport::ScriptedAndroidBackend>(record));
    engine::AdService* ads = engine::AdService::Of(engine);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->ProviderName(), "none");
    engine::LogCapture log;
    // Initialising again on later frames must do nothing more: the three calls here may log the
    // missing SDK only once.
    for (int frame = 0; frame < 3; ++frame) ads->Initialize();
    ads->ShowBanner(engine::AdPosition::Bottom, engine::AdSize::SmartBanner);
    ads->ShowInterstitial();
    EXPECT_TRUE(ads->Initialized());
    // Requests are counted although the provider shows nothing, so game code that asks for ads
    // runs the same way with or without an SDK.
    EXPECT_EQ(ads->BannersShown(), 1);
    EXPECT_EQ(ads->InterstitialsShown(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No ad SDK in this build"), 1);
    // One line in total, so the banner and the interstitial are dropped without a message of their
    // own.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(record.calls.empty()) << "no ad goes through the bridge";
}
