#pragma once
// A sound clip: decoded 16-bit PCM held in memory, shared by every source that plays it.
// Clips are immutable once made. Loading needs no audio device, so the silent back end knows each
// clip's length too.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/WavCodec.h"

namespace engine {

class AudioClip {
public:
    // Loads a WAV file through the ContentLocator (a content path such as "sounds/ball-out.wav",
    // or an absolute path). Returns nullptr with an error log naming the path when the file is
    // missing or is not a readable WAV file.
    static std::shared_ptr<AudioClip> Load(const std::string& contentPath);
    // A clip from samples already in memory (tests, generated sounds). `name` is for logs.
    static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmSound sound);
    // This clip played `semitones` higher (negative: lower), resampled so that it also lasts
    // 2^(-semitones / 12) as long; its length, and so every output's timing, follows.
    std::shared_ptr<AudioClip> Pitched(float semitones) const;

    const std::string& Name() const { return name_; }
    // Duration in seconds.
    float Length() const { return static_cast<float>(sound_.Seconds()); }
    int SampleRate() const { return sound_.sampleRate; }
    int Channels() const { return sound_.channels; }
    std::size_t FrameCount() const { return sound_.FrameCount(); }
    const PcmSound& Pcm() const { return sound_; }

    AudioClip(std::string name, PcmSound sound) : name_(std::move(name)), sound_(std::move(sound)) {}

private:
    std::string name_;
    PcmSound sound_;
};

}  // namespace engine
