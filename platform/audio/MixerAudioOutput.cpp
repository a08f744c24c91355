/*
 * Turns a clip into a converted chunk, plays that chunk or a view of its tail on a free mixer
 * channel, and hands out a voice id for it. A voice that ends by itself stays in voices_ until it
 * is stopped or its channel is reused, so channelOwner_ tells whether an id still controls its
 * channel. Memory is layered: a view borrows its chunk's buffer, and a voice holds its clip so
 * that the cached chunk outlives it.
 */
#include "platform/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {

MixerAudioOutput::MixerAudioOutput(int channels) : channels_(channels), channelOwner_(static_cast<std::size_t>(channels), -1) {}

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(int channels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // No object exists yet whose destructor would undo the subsystem start.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int allocated = Mix_AllocateChannels(channels);
    // Sized by what the mixer granted, not by what was asked. From here on the destructor closes
    // the device.
    std::unique_ptr<MixerAudioOutput> out(new MixerAudioOutput(allocated));
    int frequency = 0, openChannels = 0;
    Uint16 format = 0;
    // Offsets are cut in the device's format, which may differ from the one requested. For 16-bit
    // stereo, frameBytes_ is 16 / 8 * 2 = 4. If the query fails, the member defaults match the
    // request.
    if (Mix_QuerySpec(&frequency, &format, &openChannels) != 0) {
        out->frequency_ = frequency;
        out->frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * openChannels;
    }
    return out;
}

MixerAudioOutput::~MixerAudioOutput() {
    // Playback halts before any buffer is freed, and views go before the chunks they borrow from.
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_) {
        if (voice.view) Mix_FreeChunk(voice.view);
    }
    voices_.clear();
    for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioOutput::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "unknown driver";
}

// The cache is keyed by the clip's address, which a new clip may reuse after an old one dies.
// Sweeping expired entries before the lookup keeps the new clip from getting the old sound.
Mix_Chunk* MixerAudioOutput::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    // Drop conversions of clips that are gone; no voice can be playing them (voices hold their clip).
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;

    // SDL_mixer converts a WAV image to the device format; our clips are encoded back into one.
    const std::vector<std::uint8_t> wav = EncodeWav(clip->Pcm());
    // The stream reads wav in place, so wav must live until loading is done; the final 1 makes the
    // loader close the stream.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error("[AudioSystem] Could not prepare sound " + clip->Name() + ": " + Mix_GetError());
        return nullptr;
    }
    // The cache keeps a weak reference, so it does not prolong the clip's life.
    chunks_[clip.get()] = CachedChunk{clip, chunk};
    return chunk;
}

// Returns the new voice id, or -1 if the clip is null or cannot be converted, the offset reaches
// its end, or no channel is free.
int MixerAudioOutput::Start(const std::shared_ptr<AudioClip>& clip, float offsetSeconds, bool loop, float volume) {
    if (!clip) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;

    Mix_Chunk* view = nullptr;
    Mix_Chunk* toPlay = chunk;
    if (offsetSeconds > 0.0f) {
        // Rounding down to whole frames keeps left and right samples in step: 0.5 s at 44100 Hz
        // with 4-byte frames skips 22050 frames, or 88200 bytes.
        const Uint32 frames = static_cast<Uint32>(std::floor(static_cast<double>(offsetSeconds) * frequency_));
        const Uint32 skip = std::min<Uint32>(frames * static_cast<Uint32>(frameBytes_), chunk->alen);
        if (skip >= chunk->alen) return -1;
        view = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);  // borrows the buffer
        if (!view) return -1;
        toPlay = view;
    }
    // The first -1 picks a free channel; a loop count of -1 repeats without end and 0 plays once.
    // With a view, a loop would repeat the tail alone.
    const int channel = Mix_PlayChannel(-1, toPlay, loop ? -1 : 0);
    if (channel < 0) {
        if (view) Mix_FreeChunk(view);
        return -1;
    }
    // A channel keeps the volume of its last sound, so it is set on each start. 0.5 becomes 64 of
    // 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));

    // Ids count up instead of naming the channel, so an old id does not steer a later sound on the
    // same channel.
    const int id = nextVoice_++;
    if (channel < static_cast<int>(channelOwner_.size())) {
        // A voice that ended by itself on this channel is released now that the channel is reused.
        const int previous = channelOwner_[static_cast<std::size_t>(channel)];
        // Voice ids start at 0, so the unowned mark -1 finds nothing here.
        if (auto it = voices_.find(previous); it != voices_.end()) {
            if (it->second.view) Mix_FreeChunk(it->second.view);
            voices_.erase(it);
        }
        channelOwner_[static_cast<std::size_t>(channel)] = id;
    }
    voices_[id] = Voice{channel, clip, view};
    return id;
}

// Halts the channel just when this voice still owns it, since otherwise another sound is playing
// there. The halt comes before the view is freed, and the caller erases the map entry.
void MixerAudioOutput::ReleaseVoice(int id, Voice& voice) {
    if (voice.channel >= 0 && voice.channel < static_cast<int>(channelOwner_.size()) &&
        channelOwner_[static_cast<std::size_t>(voice.channel)] == id) {
        Mix_HaltChannel(voice.channel);
        channelOwner_[static_cast<std::size_t>(voice.channel)] = -1;
    }
    if (voice.view) Mix_FreeChunk(voice.view);
    voice.view = nullptr;
}

void MixerAudioOutput::Stop(int voice) {
    auto it = voices_.find(voice);
    // An id may already be gone because its channel was reused, so an unknown one is ignored.
    if (it == voices_.end()) return;
    ReleaseVoice(it->first, it->second);
    voices_.erase(it);
}

void MixerAudioOutput::SetPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const int channel = it->second.channel;
    // Without the owner check, a finished voice could pause its channel's next sound.
    if (channel < 0 || channelOwner_[static_cast<std::size_t>(channel)] != voice) return;
    // A paused channel still counts as playing, so the mixer does not give it to another voice.
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void MixerAudioOutput::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const int channel = it->second.channel;
    if (channel >= 0 && channelOwner_[static_cast<std::size_t>(channel)] == voice)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace engine
