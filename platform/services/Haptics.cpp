/*
 * Filters and counts vibration requests, then forwards them to a back end that the constructor
 * makes sure is present.
 */
#include "platform/services/Haptics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/SdlHapticsBackend.h"

namespace engine {

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SdlHapticsBackend>();
}

Haptics* Haptics::Of(Engine& engine) { return engine.GetSystem<Haptics>(); }

void Haptics::Pulse(float strength, int milliseconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (strength <= 0.0f || milliseconds <= 0) return;
    ++pulses_;
    // A pulse the back end turns down still counts in pulses_, so felt_ never exceeds it.
    if (backend_->Rumble(strength, milliseconds)) ++felt_;
}

}  // namespace engine
