#pragma once
// The seam where a phone build plugs in its ad SDK: AdService forwards each request it accepts to
// its provider. Calls run on the main thread and must return at once; the game never waits on an
// advertisement.

#include <string>

namespace engine {

// Numbered as the ad service expects them.
enum class AdPosition : int { Top = 0, Bottom = 1 };
enum class AdSize : int { Banner = 0, SmartBanner = 1 };

class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner(AdPosition position, AdSize size) = 0;
    // Shows a full-screen advertisement when one is loaded; no completion callback.
    virtual void ShowInterstitial() = 0;
    virtual std::string Name() const = 0;
};

const char* AdPositionName(AdPosition position);
const char* AdSizeName(AdSize size);

}  // namespace engine
