#pragma once
// The desktop has no ad SDK: each request is logged at information level ("[AdService] ...") and
// nothing is shown.

#include "platform/services/AdProvider.h"

namespace engine {

class DesktopAdProvider : public AdProvider {
public:
    void Initialize() override;
    void ShowBanner(AdPosition position, AdSize size) override;
    void ShowInterstitial() override;
    std::string Name() const override { return "desktop"; }
};

}  // namespace engine
