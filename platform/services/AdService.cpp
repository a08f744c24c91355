/*
 * Counts ad requests and forwards them to one provider, which the constructor makes sure exists.
 * Initialize opens the gate: until then the other requests end in a warning. They are dropped, not
 * queued, so a caller must ask again.
 */
#include "platform/services/AdService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopAdProvider.h"

namespace engine {

AdService::AdService(std::unique_ptr<AdProvider> provider) : provider_(std::move(provider)) {
    if (!provider_) provider_ = std::make_unique<DesktopAdProvider>();
}

AdService* AdService::Of(Engine& engine) { return engine.GetSystem<AdService>(); }

void AdService::Initialize() {
    ++initializeRequests_;
    if (initialized_) return;
    // Set before the provider runs, so a request made from inside that call is not forwarded
    // twice.
    initialized_ = true;
    provider_->Initialize();
}

void AdService::ShowBanner(AdPosition position, AdSize size) {
    ++bannerRequests_;
    // Recorded for refused requests too.
    lastPosition_ = position;
    lastSize_ = size;
    if (!initialized_) {
        Log::Warning("[AdService] Banner requested before the ad service was initialised; not shown.");
        return;
    }
    ++bannersShown_;
    provider_->ShowBanner(position, size);
}

void AdService::ShowInterstitial() {
    ++interstitialRequests_;
    if (!initialized_) {
        Log::Warning("[AdService] Interstitial requested before the ad service was initialised; not shown.");
        return;
    }
    ++interstitialsShown_;
    provider_->ShowInterstitial();
}

}  // namespace engine
