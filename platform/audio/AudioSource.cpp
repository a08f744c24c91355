#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace engine {

namespace {
// Frame times are floats summed into a double; a sound whose end falls within this much of the
// current time has ended.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// A copy (template instantiation) takes the settings, not the playing state.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      time(other.time),
      followsGameTime(other.followsGameTime) {}

void AudioSource::Play() { Schedule(0.0f); }

void AudioSource::PlayDelayed(float seconds) { Schedule(std::max(0.0f, seconds)); }

void AudioSource::Schedule(float delaySeconds) {
    Stop();
    if (!clip) {
        Log::Warning("[AudioSource] " + GetNode()->Name() + " has no clip to play.");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("[AudioSource] " + GetNode()->Name() + " cannot play while it is switched off.");
        return;
    }
    const float offset = std::max(0.0f, time);
    const float remaining = clip->Length() - offset;
    if (remaining <= 0.0f) return;  // starting at or past the end plays nothing

    playingClip_ = clip;
    loopPlaying_ = loop;
    onGameClock_ = followsGameTime;
    startOffset_ = offset;
    startAt_ = Now() + delaySeconds;
    endAt_ = startAt_ + remaining;
    scheduled_ = true;
    if (AudioSystem* system = AudioSystem::Of(GetEngine())) system->Register(*this);
}

void AudioSource::Stop() {
    if (system_) system_->Unregister(*this);
    scheduled_ = false;
    playingClip_.reset();
}

bool AudioSource::IsPlaying() const {
    if (!scheduled_) return false;
    if (loopPlaying_) return true;
    return Now() < endAt_ - kTimeEpsilon;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

double AudioSource::Now() const {
    const FrameTime& time = GetEngine().Time();
    return onGameClock_ ? time.gameTimeSinceStart : time.timeSinceStart;
}

bool AudioSource::Held() const { return onGameClock_ && GetEngine().Time().GameTimeStopped(); }

}  // namespace engine
