#pragma once
// A sound the SoundManager started: what it plays and the audio source (on its own node) that
// plays it.

#include "framework/SoundInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace Quarrytone {

struct PlayingSound {
    SoundInfo soundInfo;
    engine::Ref<engine::AudioSource> audioSource;  // none once its node is gone
};

}  // namespace Quarrytone
