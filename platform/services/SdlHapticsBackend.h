#pragma once
// Vibration through SDL's haptic interface: the first haptic device that can rumble (a game
// pad's motors on the desktop; on Android, SDL offers the phone's vibrator the same way). The
// haptic subsystem is started and the device opened at the first pulse, not before, so a run
// that never vibrates never touches the devices; without one every pulse is silent and one
// information line says so. Closes the device and stops the subsystem when it goes.

#include <string>

#include "platform/services/HapticsBackend.h"

struct _SDL_Haptic;

namespace engine {

class SdlHapticsBackend : public HapticsBackend {
public:
    SdlHapticsBackend() = default;
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    bool Rumble(float strength, int milliseconds) override;
    std::string Name() const override { return "SDL haptic"; }

private:
    // Starts the subsystem and opens a device that can rumble, once; false when there is none.
    bool Open();

    bool tried_ = false;
    bool subsystemStarted_ = false;
    _SDL_Haptic* device_ = nullptr;
};

}  // namespace engine
