// The ad service: initialise once, forward requests only after it, count everything.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ShareSheet.h"
#include "tests/support/TempDir.h"

using engine::AdPosition;
using engine::AdService;
using engine::AdSize;

namespace {

// Writes one line of text per provider call into a list that the test owns. The service takes the
// provider by unique_ptr, so the test keeps no hold on the recorder itself; the list must outlive
// the service, which is why it is declared first.
struct Recorder : engine::AdProvider {
    std::vector<std::string>* calls;
    explicit Recorder(std::vector<std::string>* c) : calls(c) {}
    void Initialize() override { calls->push_back("init"); }
    void ShowBanner(AdPosition p, AdSize s) override {
        // Both enums are written as their integer values, so Bottom with SmartBanner becomes
        // "banner 1 1". Renumbering either enum changes the text expected below.
        calls->push_back("banner " + std::to_string(static_cast<int>(p)) + " " + std::to_string(static_cast<int>(s)));
    }
    void ShowInterstitial() override { calls->push_back("interstitial"); }
    std::string Name() const override { return "recorder"; }
};

}  // namespace

TEST(AdService, InitialisesOnceAndForwardsOnlyAfterwards) {
    std::vector<std::string> calls;
    AdService ads(std::make_unique<Recorder>(&calls));
    engine::LogCapture log;

    ads.ShowInterstitial();  // a launch straight into the game: nothing can be served yet
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "before the ad service was initialised"), 1);
    for (int frame = 0; frame < 3; ++frame) ads.Initialize();  // the menu asks every frame
    ads.ShowBanner(AdPosition::Bottom, AdSize::SmartBanner);
    ads.ShowBanner(AdPosition::Bottom, AdSize::SmartBanner);
    ads.ShowInterstitial();

    // The interstitial asked for before initialisation does not appear: it was dropped, not kept
    // and served later. Three calls to Initialize gave a single "init".
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "banner 1 1", "banner 1 1", "interstitial"}));
    EXPECT_EQ(ads.InitializeRequests(), 3);
    EXPECT_EQ(ads.BannerRequests(), 2);
    EXPECT_EQ(ads.BannersShown(), 2);
    // Requests include the one that was refused, so two were asked for and one was shown.
    EXPECT_EQ(ads.InterstitialRequests(), 2);
    EXPECT_EQ(ads.InterstitialsShown(), 1);
    EXPECT_EQ(ads.LastBannerPosition(), AdPosition::Bottom);
    EXPECT_EQ(ads.LastBannerSize(), AdSize::SmartBanner);
}

TEST(AdService, DesktopProviderLogsEachRequest) {
    engine::LogCapture log;
    // No provider is passed, so the default one answers, and its log lines are all there is to
    // check it by.
    AdService ads;
    ads.Initialize();
    ads.ShowBanner(AdPosition::Bottom, AdSize::SmartBanner);
    ads.ShowInterstitial();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[AdService] Initialise"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "position BOTTOM, type SmartBanner"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[AdService] Show interstitial"), 1);
}

TEST(DesktopServices, EveryServiceIsReachableThroughItsEngine) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    // Nothing is registered yet, which shows that the services found below come from
    // AddDesktopServices.
    EXPECT_EQ(AdService::Of(engine), nullptr);
    engine::AddDesktopServices(engine);
    EXPECT_NE(AdService::Of(engine), nullptr);
    EXPECT_NE(engine::ShareSheet::Of(engine), nullptr);
    EXPECT_NE(engine::LinkOpener::Of(engine), nullptr);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(engine::AndroidBridge::Of(engine), nullptr);
    EXPECT_NE(engine::AndroidBridge::Of(engine)->Desktop(), nullptr);
}
