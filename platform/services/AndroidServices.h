#pragma once
// Adds the Android forms of the platform services to an engine:
// - AndroidBridge over `backend` (JNI on a phone);
// - ShareSheet opening the system's share sheet ("Share Via" chooser) through the bridge;
// - LinkOpener starting an ACTION_VIEW intent through the bridge (a "market" link opens the store
//   app, which is how the rate button reaches the store page);
// - AdService with no ad SDK (NoAdProvider) until one is chosen: requests never block play;
// - SafeArea from the display cut-out's safe insets (AndroidCutout), through the bridge;
// - Haptics through SDL's haptic interface, which drives the phone's vibrator (the manifest asks
//   for android.permission.VIBRATE); a back end of its own over the bridge may replace it here.
// Written against the bridge only, so the desktop tests run it over a recording back end.

#include <memory>

namespace engine {

class AndroidBridgeBackend;
class Engine;

void AddAndroidServices(Engine& engine, std::unique_ptr<AndroidBridgeBackend> backend);

}  // namespace engine
