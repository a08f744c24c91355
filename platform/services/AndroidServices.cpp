/*
 * Registers the phone's service systems on an engine, turning sharing, link opening and cut-out
 * queries into lambdas that forward to the Android bridge. Each lambda captures only the engine's
 * address and fetches the bridge on every call, so an absent bridge becomes an ordinary result
 * instead of a null dereference. The engine must outlive any use of these callbacks.
 */
#include "platform/services/AndroidServices.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/AndroidCutout.h"
#include "platform/services/AndroidIntents.h"
#include "platform/services/Haptics.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/NoAdProvider.h"
#include "platform/services/SafeArea.h"
#include "platform/services/ShareSheet.h"

namespace engine {

void AddAndroidServices(Engine& engine, std::unique_ptr<AndroidBridgeBackend> backend) {
    // The writer and opener look the bridge up when they run: the engine owns all three.
    Engine* owner = &engine;
    engine.AddSystem(std::make_unique<AndroidBridge>(std::move(backend)));
    engine.AddSystem(std::make_unique<AdService>(std::make_unique<NoAdProvider>()));
    engine.AddSystem(std::make_unique<Haptics>());
    engine.AddSystem(std::make_unique<ShareSheet>(
        [owner](const std::string& text, std::string& error) {
            AndroidBridge* bridge = AndroidBridge::Of(*owner);
            if (!bridge) {
                error = "no Android bridge";
                return false;
            }
            return AndroidIntents::ShareText(*bridge, "", text, AndroidIntents::kChooserTitle, error);
        },
        ShareSheet::Route::SystemSheet));
    engine.AddSystem(std::make_unique<SafeArea>([owner] {
        AndroidBridge* bridge = AndroidBridge::Of(*owner);
        // Without a bridge the answer is zero insets, not nullopt: SafeArea takes nullopt as
        // "cannot tell yet" and would ask again for up to 120 frames.
        return bridge ? AndroidCutout::SafeInsets(*bridge) : std::optional<ScreenInsets>(ScreenInsets{});
    }));
    engine.AddSystem(std::make_unique<LinkOpener>([owner](const std::string& url) {
        AndroidBridge* bridge = AndroidBridge::Of(*owner);
        // Preset because the && below skips ViewLink when there is no bridge, which leaves this
        // text as the reason in the warning.
        std::string error = "no Android bridge";
        if (bridge && AndroidIntents::ViewLink(*bridge, url, error)) return true;
        Log::Warning("[LinkOpener] The system could not open " + url + ": " + error);
        return false;
    }));
}

}  // namespace engine
