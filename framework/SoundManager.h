#pragma once
// Plays the scene's configured sounds by id. Every play gets its own player node ("sound_<id>"),
// a child of the manager's node: one-shots are removed in the first frame after they stop
// playing, looping ones when stopped by id, by kind or by switching their kind off. Music and
// sound effects each have an on/off switch, saved as the record "sound_manager"
// ("is_music_on", "is_sound_effects_on"); without a saved record both are on. A sound configured
// to follow game time (the play's own sounds) is held while game time stands still, under a popup.
// A sound may come at several pitches (PlayPitched) and may be limited to a few voices at once
// (SoundInfo::maxVoices), so a quick run of the same effect climbs instead of piling up.

#include <string>
#include <vector>

#include "framework/ISaveable.h"
#include "framework/PlayingSound.h"
#include "framework/SingletonComponent.h"
#include "framework/SoundInfo.h"
#include "framework/SoundType.h"

namespace Quarrytone {

class SaveManager;

class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
public:
    // Scene configuration.
    std::vector<SoundInfo> soundInfos;

    // Sounds started without looping / looping, in start order.
    std::vector<PlayingSound> playingAudioSources;
    std::vector<PlayingSound> loopingAudioSources;

    bool IsMusicOn() const { return isMusicOn_; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn_; }

    void Play(const std::string& id) { Play(id, false, 0.0f); }
    // Plays the first configured sound with that id, after `playDelay` seconds when positive.
    // An unknown id logs an error; a sound of a switched-off kind does nothing. A one-shot of a
    // sound with maxVoices set stops the oldest of its kind still playing when that many are.
    void Play(const std::string& id, bool loop, float playDelay);
    // Plays a one-shot of `id` `pitchStep` steps along its pitched clips (0: the clip itself; a
    // step past the last pitched clip plays the last), otherwise as Play(id).
    void PlayPitched(const std::string& id, int pitchStep);
    // Stops and removes every playing sound with that id / of that kind, one-shot and looping.
    void Stop(const std::string& id);
    void Stop(SoundType type);
    // Switching on starts the kind's start-up loops; switching off stops everything of the kind.
    // Setting the value it already has does nothing.
    void SetSoundTypeOnOff(SoundType type, bool isOn);

    std::string SaveId() const override { return "sound_manager"; }
    SaveRecord Save() override;

    // Creation step: the singleton step, registration with the save manager, the saved switches.
    void Awake() override;
    // Scene start: the start-up loops.
    void Start() override;
    // Removes the one-shots that have stopped playing.
    void Update() override;

private:
    const SoundInfo* GetSoundInfo(const std::string& id) const;
    void Play(const SoundInfo& info, const std::shared_ptr<engine::AudioClip>& clip, bool loop, float playDelay);
    // Stops the oldest one-shots of `id` until fewer than `voices` of them play.
    void KeepVoicesBelow(const std::string& id, int voices);
    engine::AudioSource* CreateAudioSource(const std::string& id);
    void PlayAtStart(SoundType type);
    // The saved switches from `saves` (may be null), or both on without a record.
    void LoadSave(SaveManager* saves);
    template <class Matches>
    static void StopAllSounds(Matches matches, std::vector<PlayingSound>& list);

    bool isMusicOn_ = true;
    bool isSoundEffectsOn_ = true;
};

}  // namespace Quarrytone
