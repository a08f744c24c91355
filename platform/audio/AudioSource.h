#pragma once
// A component that plays one clip at a time through the engine's AudioSystem.
//
// Timing follows frame time (Engine::Time().timeSinceStart, or gameTimeSinceStart for a source that
// follows game time), never the wall clock, with a device or without one, so a game behaves the
// same in tests, headless runs and on a phone:
// - Play() starts the clip now from `time` seconds into it.
// - PlayDelayed(s) schedules the start s seconds of frame time later. As with a started source,
//   IsPlaying() is true from the moment it is scheduled (during the delay too).
// - A one-shot reports playing until (clip length - start position) seconds after its start; a
//   looping source until Stop().
// - Stop(), switching the component or its node off, and destroying it end the sound at once.
// - With followsGameTime, delays and lengths count game time: while game time stands still the
//   sound is held where it is (silent, still reporting playing) and goes on when game time does.
// `clip`, `loop`, `time` and `followsGameTime` are read when Play/PlayDelayed is called; `volume` (0..1) is also
// followed while the sound plays. Playing with no clip, or a start position at or past the clip's
// end, plays nothing and reports not playing. An engine without an AudioSystem keeps the timing
// and makes no sound.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    float time = 0.0f;    // start position, seconds into the clip
    bool followsGameTime = false;  // timed by game time, held while it stands still

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    bool IsPlaying() const;

    // Hooks (public so the engine detects them).
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    void Schedule(float delaySeconds);
    double Now() const;
    // Game time stands still and this sound follows it.
    bool Held() const;

    // Timeline in frame time (seconds since the engine started, real or game time).
    bool scheduled_ = false;
    bool loopPlaying_ = false;
    bool onGameClock_ = false;  // followsGameTime when it was scheduled
    double startAt_ = 0.0;    // when the sound becomes audible
    double endAt_ = 0.0;      // one-shot: when it stops reporting playing
    float startOffset_ = 0.0f;
    std::shared_ptr<AudioClip> playingClip_;
    AudioSystem* system_ = nullptr;  // the system it is registered with while scheduled
};

}  // namespace engine
