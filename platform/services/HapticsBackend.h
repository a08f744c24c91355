#pragma once
// The seam for vibration: SdlHapticsBackend (SDL's haptic interface) on the desktop and, through
// SDL, on a phone; a phone build may plug in its own, and tests a recorder. Calls run on the main
// thread and return at once.

#include <string>

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // Starts one vibration of `strength` (0..1) lasting `milliseconds`, replacing one still
    // running; false when the device has nothing to vibrate with (the call is then silent).
    virtual bool Rumble(float strength, int milliseconds) = 0;
    // "SDL haptic", "recorder", ... for logs.
    virtual std::string Name() const = 0;
};

}  // namespace engine
