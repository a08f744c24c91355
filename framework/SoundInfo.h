#pragma once
// One sound the SoundManager can play, configured in the scene.

#include <memory>
#include <string>
#include <vector>

#include "framework/SoundType.h"
#include "platform/audio/AudioClip.h"

namespace Quarrytone {

struct SoundInfo {
    std::string id;                              // name by which code plays it (exact match)
    std::shared_ptr<engine::AudioClip> audioClip;  // what is played
    SoundType type = SoundType::SoundEffect;     // which switch governs it
    bool playAndLoopOnStart = false;             // started looping at scene start and when its kind is switched on
    float clipVolume = 1.0f;                     // 0..1
    bool followsGameTime = false;                // timed by game time: held while it stands still
    // audioClip at higher (or lower) pitches, made when the sounds are loaded: PlayPitched with
    // step k plays pitchedClips[k - 1]; step 0 plays audioClip.
    std::vector<std::shared_ptr<engine::AudioClip>> pitchedClips;
    // One-shots of this sound playing at once at most; a play beyond stops the oldest. 0: no limit.
    int maxVoices = 0;
};

}  // namespace Quarrytone
