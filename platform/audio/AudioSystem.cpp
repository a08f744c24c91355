/*
 * Drives the voices of scheduled sources from frame time. An AudioSource sets its start and end
 * times and then registers; its voice starts there if it is due, otherwise in a later Service
 * pass, run from PostUpdate. Service also ends one-shots and turns loops begun partway into full
 * loops. Entries hold raw source pointers and each registered source points back through system_,
 * so removing an entry must also clear that pointer.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr int kMixerChannels = 64;
// Service ends a one-shot at the exact moment IsPlaying turns false; with different values the
// source and its entry would disagree.
constexpr double kTimeEpsilon = 1e-6;  // as in AudioSource
}  // namespace

// A null output becomes the silent one, so the other methods use output_ unchecked.
AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {
    if (!output_) output_ = std::make_unique<SilentAudioOutput>();
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& contentRelativePath) {
    if (auto it = clips_.find(contentRelativePath); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> clip = AudioClip::Load(contentRelativePath);
    if (clip) clips_.emplace(contentRelativePath, clip);
    return clip;
}

AudioSystem::~AudioSystem() {
    // Sources still registered (an engine torn down without Shutdown) forget this system.
    for (Entry& e : entries_) {
        if (e.voice >= 0) output_->Stop(e.voice);
        // Otherwise a later AudioSource::Stop would call Unregister on a destroyed system.
        e.source->system_ = nullptr;
    }
}

std::unique_ptr<AudioSystem> AudioSystem::Create(bool wantDevice) {
    if (!wantDevice) return CreateSilent();
    std::string error;
    if (auto mixer = MixerAudioOutput::Open(kMixerChannels, error)) {
        Log::Info("[AudioSystem] Sound through SDL_mixer (" + mixer->DriverName() + ").");
        return std::make_unique<AudioSystem>(std::move(mixer));
    }
    Log::Warning("[AudioSystem] No audio device could be opened (" + error + "); sounds play silently.");
    return CreateSilent();
}

std::unique_ptr<AudioSystem> AudioSystem::CreateSilent() {
    return std::make_unique<AudioSystem>(std::make_unique<SilentAudioOutput>());
}

AudioSystem* AudioSystem::Of(Engine& engine) { return engine.GetSystem<AudioSystem>(); }

int AudioSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.source->IsPlaying(); }));
}

// Needs the source's times and scheduled_ already set: they decide whether the voice starts now,
// and NotePlaying counts the source.
void AudioSystem::Register(AudioSource& source) {
    // AudioSource::Schedule stops (and so unregisters) the source first.
    source.system_ = this;
    entries_.push_back(Entry{&source});
    const double now = source.Now();
    // A sound that follows game time and is played while it stands still waits for it.
    if (source.startAt_ <= now + kTimeEpsilon && !source.Held() && !appPaused_) StartVoice(entries_.back(), now);
    NotePlaying();
}

void AudioSystem::Unregister(AudioSource& source) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.source == &source; });
    if (it != entries_.end()) {
        if (it->voice >= 0) output_->Stop(it->voice);
        entries_.erase(it);
    }
    source.system_ = nullptr;
}

void AudioSystem::StartVoice(Entry& entry, double now) {
    AudioSource& s = *entry.source;
    // Set even if the output then refuses the sound, so it is not retried every frame and a
    // one-shot still ends on time.
    entry.started = true;
    // A delayed start serviced a little late skips what it missed, to stay on its timeline.
    const float late = static_cast<float>(std::max(0.0, now - s.startAt_));
    // With a start offset of 2 s, due at 10.00 and serviced at 10.02, the voice begins 2.02 s into
    // the clip.
    float offset = s.startOffset_ + late;
    bool loopVoice = s.loopPlaying_;
    if (loopVoice && s.startOffset_ > 0.0f) {
        // SDL_mixer loops a whole chunk: play the first pass from the offset once, then switch to a
        // full loop when it ends (Service).
        loopVoice = false;
    }
    if (loopVoice) offset = 0.0f;
    entry.voice = output_->Start(s.playingClip_, offset, loopVoice, std::clamp(s.volume, 0.0f, 1.0f));
    entry.appliedVolume = s.volume;
    if (entry.voice < 0) {
        ++dropped_;
        if (!warnedDropped_) {
            warnedDropped_ = true;
            Log::Warning("[AudioSystem] Out of mixer channels; further sounds may play silently.");
        }
    }
}

void AudioSystem::PostUpdate(Engine& /*engine*/) { Service(); }

void AudioSystem::OnLowMemory(Engine& /*engine*/) {
    // A playing source's playingClip_ counts as a holder; the mixer's weak_ptr does not.
    std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void AudioSystem::OnPause(Engine& /*engine*/, bool paused) {
    appPaused_ = paused;
    for (Entry& e : entries_) Hold(e);
}

// Two independent reasons can hold a voice, so when the app resumes, sounds on stopped game time
// stay paused. The output is told only of changes.
bool AudioSystem::Hold(Entry& entry) {
    const bool hold = appPaused_ || entry.source->Held();
    if (hold != entry.held && entry.voice >= 0) output_->SetPaused(entry.voice, hold);
    entry.held = hold;
    return hold;
}

void AudioSystem::Service() {
    // The index advances only when the entry stays, since erasing moves the next one into its
    // place.
    for (std::size_t i = 0; i < entries_.size();) {
        Entry& e = entries_[i];
        AudioSource& s = *e.source;
        if (Hold(e)) {
            ++i;
            continue;
        }
        const double now = s.Now();
        if (!e.started && s.startAt_ <= now + kTimeEpsilon) StartVoice(e, now);
        const bool firstPassOver = now >= s.endAt_ - kTimeEpsilon;
        if (e.started && firstPassOver && !s.loopPlaying_) {
            // A one-shot has run its length: release the voice; the source reports not playing.
            if (e.voice >= 0) output_->Stop(e.voice);
            // Cleared by hand because AudioSource::Stop would unregister, erasing from entries_ in
            // the middle of this loop.
            s.scheduled_ = false;
            s.system_ = nullptr;
            s.playingClip_.reset();
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // An 8 s clip looped from 3 s at time 20 has endAt_ 25; the first pass at or after that
        // restarts it from 0. loopRestarted keeps this to once, as now stays past endAt_.
        if (e.started && firstPassOver && s.loopPlaying_ && s.startOffset_ > 0.0f && !e.loopRestarted) {
            e.loopRestarted = true;
            if (e.voice >= 0) output_->Stop(e.voice);
            e.voice = output_->Start(s.playingClip_, 0.0f, true, std::clamp(s.volume, 0.0f, 1.0f));
            e.appliedVolume = s.volume;
        }
        // appliedVolume keeps the unclamped value, so a volume of 1.5 is sent once as 1 and not
        // again each frame.
        if (e.voice >= 0 && s.volume != e.appliedVolume) {
            output_->SetVolume(e.voice, std::clamp(s.volume, 0.0f, 1.0f));
            e.appliedVolume = s.volume;
        }
        ++i;
    }
    NotePlaying();
}

void AudioSystem::NotePlaying() { peakPlaying_ = std::max(peakPlaying_, PlayingCount()); }

}  // namespace engine
