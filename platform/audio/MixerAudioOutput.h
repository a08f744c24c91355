#pragma once
// Sound through SDL_mixer on the default device. Each clip is converted once to the device's
// format (a Mix_Chunk kept while the clip lives) and each voice plays on one mixer channel; when
// every channel is busy, Start returns -1 and the sound is skipped. Owns the SDL audio subsystem
// and the mixer while it lives.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioOutput : public AudioOutput {
public:
    // Opens the device with `channels` mixer channels; nullptr with the reason in `error`.
    static std::unique_ptr<MixerAudioOutput> Open(int channels, std::string& error);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    int Start(const std::shared_ptr<AudioClip>& clip, float offsetSeconds, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(int voice, bool paused) override;
    std::string Name() const override { return "SDL_mixer"; }
    bool Audible() const override { return true; }

    std::string DriverName() const;
    int ChannelCount() const { return channels_; }
    // Converted clips held right now.
    std::size_t CachedClipCount() const { return chunks_.size(); }

private:
    explicit MixerAudioOutput(int channels);

    struct CachedChunk {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        std::shared_ptr<AudioClip> clip;  // keeps the converted chunk alive while it plays
        Mix_Chunk* view = nullptr;        // a chunk over the tail of the clip, for a start offset
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    void ReleaseVoice(int id, Voice& voice);

    int channels_ = 0;
    int frameBytes_ = 4;
    int frequency_ = 44100;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::unordered_map<int, Voice> voices_;
    std::vector<int> channelOwner_;  // voice id on each channel, -1 for none
    int nextVoice_ = 0;
};

}  // namespace engine
