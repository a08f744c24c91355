#pragma once
// Short vibrations of the device: a pulse of a strength (0..1) and a length in milliseconds.
// Reach it with Haptics::Of(engine) (nullptr when the engine has none; callers then skip the
// pulse). It forwards to its back end (SdlHapticsBackend unless another is given: a phone build's
// own, or a test's recorder) and counts what it was asked for. A device without a vibrator stays
// silent; nothing is reported to the caller. Main thread only; Pulse returns at once.

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/services/HapticsBackend.h"

namespace engine {

class Haptics : public EngineSystem {
public:
    // nullptr: SDL's haptic interface.
    explicit Haptics(std::unique_ptr<HapticsBackend> backend = nullptr);
    static Haptics* Of(Engine& engine);

    // Strength is clamped to 0..1; a pulse of no length or no strength is not sent.
    void Pulse(float strength, int milliseconds);

    int PulseCount() const { return pulses_; }
    // Pulses the back end could play on a device.
    int PulsesFelt() const { return felt_; }
    const HapticsBackend& Backend() const { return *backend_; }

private:
    std::unique_ptr<HapticsBackend> backend_;
    int pulses_ = 0;
    int felt_ = 0;
};

}  // namespace engine
