#pragma once
// One sound the SoundManager can play, configured in the scene.

#include <memory>
#include <string>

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
};

}  // namespace Quarrytone
