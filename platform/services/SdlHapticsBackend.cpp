/*
 * Finds a rumble device on the first Rumble call and plays later pulses on it. Open keeps the
 * outcome in tried_ and device_, which the destructor uses to undo only what was started.
 */
#include "platform/services/SdlHapticsBackend.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Log.h"

namespace engine {

SdlHapticsBackend::~SdlHapticsBackend() {
    // The device must be closed while the haptic subsystem is still running.
    if (device_) SDL_HapticClose(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlHapticsBackend::Open() {
    // A failed search is not repeated, so a device connected afterwards is not picked up.
    if (tried_) return device_ != nullptr;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("[Haptics] No vibration: ") + SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    const int count = SDL_NumHaptics();
    // A negative count, SDL's error value, simply skips the loop.
    for (int i = 0; i < count && !device_; ++i) {
        SDL_Haptic* candidate = SDL_HapticOpen(i);
        if (!candidate) continue;
        if (SDL_HapticRumbleSupported(candidate) == SDL_TRUE && SDL_HapticRumbleInit(candidate) == 0) {
            device_ = candidate;
            Log::Info(std::string("[Haptics] Vibration through ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "a haptic device") +
                      ".");
        } else {
            SDL_HapticClose(candidate);
        }
    }
    if (!device_) Log::Info("[Haptics] No device can vibrate; vibration is silent.");
    return device_ != nullptr;
}

bool SdlHapticsBackend::Rumble(float strength, int milliseconds) {
    if (!Open()) return false;
    return SDL_HapticRumblePlay(device_, strength, static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace engine
