/*
 * Hands out increasing voice ids and tracks which are active and paused, without touching the
 * clip.
 */
#include "platform/audio/SilentAudioOutput.h"

namespace engine {

int SilentAudioOutput::Start(const std::shared_ptr<AudioClip>& /*clip*/, float /*offsetSeconds*/, bool /*loop*/,
                             float /*volume*/) {
    active_.insert(nextVoice_);
    return nextVoice_++;
}

void SilentAudioOutput::Stop(int voice) {
    active_.erase(voice);
    paused_.erase(voice);
}

void SilentAudioOutput::SetPaused(int voice, bool paused) {
    // Otherwise a stopped voice could enter paused_ and stay counted.
    if (!active_.count(voice)) return;
    if (paused) {
        paused_.insert(voice);
    } else {
        paused_.erase(voice);
    }
}

}  // namespace engine
