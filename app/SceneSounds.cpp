/*
 * Turns each configured sound into a SoundInfo and appends it to the manager's list, in the
 * config's order. The list is not cleared first, so a second call on the same manager would add
 * every sound again.
 */
#include "app/SceneSounds.h"

#include <utility>

#include "framework/SoundManager.h"
#include "game/GameConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace app {

void ConfigureSounds(Quarrytone::SoundManager& sounds, const Quarrytone::Tumblewick::GameConfig& config) {
    engine::AudioSystem* audio = engine::AudioSystem::Of(sounds.GetEngine());
    for (const auto& s : config.sounds) {
        Quarrytone::SoundInfo info;
        info.id = s.id;
        // Without an audio system the clip is loaded directly.
        info.audioClip = audio ? audio->LoadClip(s.clip) : engine::AudioClip::Load(s.clip);
        info.type = s.music ? Quarrytone::SoundType::Music : Quarrytone::SoundType::SoundEffect;
        info.playAndLoopOnStart = s.playAndLoopOnStart;
        info.clipVolume = s.volume;
        info.followsGameTime = s.followsGameTime;
        // SDL_mixer has no playback rate per voice: each pitch is a resampled clip of its own.
        if (info.audioClip) {
            // Pitched clips follow the order of pitchSteps, so both share an index.
            for (const float semitones : s.pitchSteps) info.pitchedClips.push_back(info.audioClip->Pitched(semitones));
        }
        info.maxVoices = s.maxVoices;
        sounds.soundInfos.push_back(std::move(info));
    }
}

}  // namespace app
