#pragma once
// The ad service the game and menu call. Reach it with AdService::Of(engine) (nullptr when the
// engine has none; callers then skip the request). It outlives scenes, counts every request and
// forwards to its AdProvider (DesktopAdProvider unless a phone build gives its own).
// - Initialize() may be requested every frame: the first request initialises the provider, later
//   ones are counted and ignored.
// - ShowBanner/ShowInterstitial return at once. Before initialisation they are counted, logged as
//   a warning and not forwarded (a provider cannot serve them yet).

#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/services/AdProvider.h"

namespace engine {

class AdService : public EngineSystem {
public:
    // nullptr: the desktop provider.
    explicit AdService(std::unique_ptr<AdProvider> provider = nullptr);
    static AdService* Of(Engine& engine);

    void Initialize();
    void ShowBanner(AdPosition position, AdSize size);
    void ShowInterstitial();

    bool Initialized() const { return initialized_; }
    int InitializeRequests() const { return initializeRequests_; }
    int BannerRequests() const { return bannerRequests_; }
    int InterstitialRequests() const { return interstitialRequests_; }
    // Requests forwarded to the provider (made after initialisation).
    int BannersShown() const { return bannersShown_; }
    int InterstitialsShown() const { return interstitialsShown_; }
    AdPosition LastBannerPosition() const { return lastPosition_; }
    AdSize LastBannerSize() const { return lastSize_; }
    // The provider's name ("desktop", "none"), for logs and tests.
    std::string ProviderName() const { return provider_->Name(); }

private:
    std::unique_ptr<AdProvider> provider_;
    bool initialized_ = false;
    int initializeRequests_ = 0;
    int bannerRequests_ = 0;
    int interstitialRequests_ = 0;
    int bannersShown_ = 0;
    int interstitialsShown_ = 0;
    AdPosition lastPosition_ = AdPosition::Bottom;
    AdSize lastSize_ = AdSize::SmartBanner;
};

}  // namespace engine
