#pragma once
// The engine's audio back end: keeps the sources that are scheduled or playing, starts delayed
// ones when their time comes, ends one-shots after their clip's length and forwards sound to the
// output. Timing is frame time (see AudioSource), identical for the real and the silent output.
// The voices of sounds that follow game time are paused on the output while game time stands
// still, and go on from where they were when it runs again. While the app is paused (in the
// background, minimised) every voice is held the same way.
//
// Reach it with AudioSystem::Of(engine) (nullptr when the engine has none). The app adds one made
// by Create(): SDL_mixer when a device opens, otherwise one warning and the silent output.
// Runs in PostUpdate each frame, after the components' Update and routines.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioOutput> output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // With `wantDevice`, tries SDL_mixer (64 channels); if no device opens, logs one warning and
    // falls back to silence. Without it (headless runs, tests), silent at once.
    static std::unique_ptr<AudioSystem> Create(bool wantDevice);
    static std::unique_ptr<AudioSystem> CreateSilent();
    static AudioSystem* Of(Engine& engine);

    const AudioOutput& Output() const { return *output_; }
    bool Audible() const { return output_->Audible(); }

    // Sources reporting playing right now (delayed ones included).
    int PlayingCount() const;
    // Most sources playing at once since the system was made.
    int PeakPlayingCount() const { return peakPlaying_; }
    // Sounds the output could not make (channels ran out); they kept their timing, silently.
    int DroppedCount() const { return dropped_; }

    // AudioClip::Load, kept for the life of the system: a scene loaded again (the menu and the
    // game alternate) reuses its clips instead of reading and decoding megabytes of music anew.
    // Holds one clip per distinct path asked for; a failed load is logged and not kept.
    std::shared_ptr<AudioClip> LoadClip(const std::string& contentRelativePath);
    std::size_t CachedClipCount() const { return clips_.size(); }

    // Low memory: forgets the kept clips that nothing else holds (no sound of the scene uses
    // them, none is playing); LoadClip reads them again when asked.
    void OnLowMemory(Engine& engine) override;

    void PostUpdate(Engine& engine) override;
    void OnPause(Engine& engine, bool paused) override;

private:
    friend class AudioSource;

    struct Entry {
        AudioSource* source = nullptr;
        int voice = -1;           // output voice, -1 while waiting or without sound
        bool started = false;     // the output was asked to start it
        bool loopRestarted = false;  // a looping sound started past 0 has wrapped to a full loop
        bool held = false;        // its voice is paused on the output (game time stands still)
        float appliedVolume = -1.0f;
    };

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void StartVoice(Entry& entry, double now);
    void Service();
    // Pauses or resumes the entry's voice to match its source; true while it is held.
    bool Hold(Entry& entry);
    void NotePlaying();

    std::unique_ptr<AudioOutput> output_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    int peakPlaying_ = 0;
    int dropped_ = 0;
    bool warnedDropped_ = false;
    bool appPaused_ = false;
};

}  // namespace engine
