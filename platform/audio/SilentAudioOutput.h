#pragma once
// Output for runs without a sound device (headless, tests, a machine with no audio): accepts every
// sound and makes none. The AudioSystem keeps the timing, so sources report playing exactly as
// with a device.

#include <unordered_set>

#include "platform/audio/AudioOutput.h"

namespace engine {

class SilentAudioOutput : public AudioOutput {
public:
    int Start(const std::shared_ptr<AudioClip>& clip, float offsetSeconds, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int /*voice*/, float /*volume*/) override {}
    void SetPaused(int voice, bool paused) override;
    std::string Name() const override { return "silent"; }
    bool Audible() const override { return false; }

    // Voices started and not yet stopped.
    int ActiveVoices() const { return static_cast<int>(active_.size()); }
    // Voices held by SetPaused and not yet let go or stopped.
    int PausedVoices() const { return static_cast<int>(paused_.size()); }

private:
    int nextVoice_ = 0;
    std::unordered_set<int> active_;
    std::unordered_set<int> paused_;
};

}  // namespace engine
