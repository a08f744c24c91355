#pragma once
// For a build without an ad SDK (the phone build until one is chosen): initialising logs once at
// information level that no advertisements are shown; every request is accepted and dropped at
// once, so play never waits on an advertisement.

#include "platform/services/AdProvider.h"

namespace engine {

class NoAdProvider : public AdProvider {
public:
    void Initialize() override;
    void ShowBanner(AdPosition, AdSize) override {}
    void ShowInterstitial() override {}
    std::string Name() const override { return "none"; }
};

}  // namespace engine
