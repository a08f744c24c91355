/*
 * Answers each ad request with a single log line and keeps no state, so the calls may come in any
 * order, even a show before Initialize.
 */
#include "platform/services/DesktopAdProvider.h"

#include "platform/core/Log.h"

namespace engine {

void DesktopAdProvider::Initialize() { Log::Info("[AdService] Initialise (no ad SDK on the desktop)."); }

void DesktopAdProvider::ShowBanner(AdPosition position, AdSize size) {
    Log::Info(std::string("[AdService] Show banner: position ") + AdPositionName(position) + ", type " +
              AdSizeName(size) + " (not shown on the desktop).");
}

void DesktopAdProvider::ShowInterstitial() { Log::Info("[AdService] Show interstitial (not shown on the desktop)."); }

}  // namespace engine
