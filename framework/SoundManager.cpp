/*
 * Plays each sound on a player node of its own and tracks it in one of two lists, one-shots or
 * loops. Awake reads the on/off switches before Start plays the start-up loops, since the private
 * Play drops sounds whose switch is off. Update clears finished one-shots, while loops stay until
 * a Stop call removes them. Save writes the same two switches that LoadSave reads.
 */
#include "framework/SoundManager.h"

#include <algorithm>

#include "framework/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace Quarrytone {

namespace {
// Destroys the whole node made for the sound, not just its audio source. A player that is already
// gone is skipped, so callers need not check.
void DestroyPlayer(const PlayingSound& sound) {
    if (engine::AudioSource* source = sound.audioSource.Get()) source->GetNode()->Destroy();
}
}  // namespace

void SoundManager::Awake() {
    SingletonComponent<SoundManager>::Awake();
    // One lookup: a scene without a save manager gets one warning, not one per use.
    SaveManager* saves = SaveManager::Instance();
    if (saves) saves->Register(this);
    playingAudioSources.clear();
    loopingAudioSources.clear();
    // Has to happen in this step: Start plays loops according to the switches set here.
    LoadSave(saves);
}

void SoundManager::LoadSave(SaveManager* saves) {
    const engine::JsonNode record = saves ? saves->LoadSave(*this) : engine::JsonNode{};
    // A missing save manager and a missing record both end up here, with both switches on.
    if (record.IsNone()) {
        isMusicOn_ = true;
        isSoundEffectsOn_ = true;
        return;
    }
    isMusicOn_ = record["is_music_on"].AsBool();
    isSoundEffectsOn_ = record["is_sound_effects_on"].AsBool();
}

void SoundManager::Start() {
    for (std::size_t i = 0; i < soundInfos.size(); ++i) {
        // By index: Play may not reallocate the list, but a copy of the id keeps this obviously safe.
        if (soundInfos[i].playAndLoopOnStart) Play(std::string(soundInfos[i].id), true, 0.0f);
    }
}

void SoundManager::Update() {
    for (auto it = playingAudioSources.begin(); it != playingAudioSources.end();) {
        engine::AudioSource* source = it->audioSource.Get();
        // A player destroyed from elsewhere leaves an empty Ref; its entry is dropped just like
        // one that has finished.
        if (source && source->IsPlaying()) {
            ++it;
            continue;
        }
        DestroyPlayer(*it);
        it = playingAudioSources.erase(it);
    }
}

// The pointer refers into soundInfos and is valid only until that list changes. When ids repeat,
// the first entry wins.
const SoundInfo* SoundManager::GetSoundInfo(const std::string& id) const {
    for (const SoundInfo& info : soundInfos) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

engine::AudioSource* SoundManager::CreateAudioSource(const std::string& id) {
    // Parented to the manager's node, so players go away together with the manager.
    engine::Node* player = GetScene().CreateNode("sound_" + id, GetNode());
    return player->AddComponent<engine::AudioSource>();
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    const SoundInfo* info = GetSoundInfo(id);
    if (!info) {
        engine::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    Play(*info, info->audioClip, loop, playDelay);
}

void SoundManager::PlayPitched(const std::string& id, int pitchStep) {
    const SoundInfo* info = GetSoundInfo(id);
    if (!info) {
        engine::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    const int steps = static_cast<int>(info->pitchedClips.size());
    // With three pitched clips, step 5 becomes 3 and plays pitchedClips[2]; step -1 becomes 0 and
    // plays audioClip. Without pitched clips the result is 0 for any step, so the index below is
    // never out of range.
    const int step = std::clamp(pitchStep, 0, steps);
    Play(*info, step == 0 ? info->audioClip : info->pitchedClips[static_cast<std::size_t>(step - 1)], false, 0.0f);
}

void SoundManager::Play(const SoundInfo& info, const std::shared_ptr<engine::AudioClip>& clip, bool loop, float playDelay) {
    // Nothing is created or remembered for a switched-off kind, so a one-shot refused here is not
    // played later when the switch comes on.
    if ((info.type == SoundType::SoundEffect && !isSoundEffectsOn_) || (info.type == SoundType::Music && !isMusicOn_)) {
        return;
    }
    // Makes room before the new player exists, so the count including it stays within maxVoices.
    // Loops neither trigger this limit nor count towards it.
    if (!loop && info.maxVoices > 0) KeepVoicesBelow(info.id, info.maxVoices);
    engine::AudioSource* source = CreateAudioSource(info.id);
    source->clip = clip;
    source->loop = loop;
    source->time = 0.0f;
    source->volume = info.clipVolume;
    source->followsGameTime = info.followsGameTime;
    if (playDelay > 0.0f) {
        source->PlayDelayed(playDelay);
    } else {
        source->Play();
    }
    PlayingSound playing{info, engine::Ref<engine::AudioSource>(source)};
    (loop ? loopingAudioSources : playingAudioSources).push_back(std::move(playing));
}

// Works in two passes: count the voices still sounding, then stop them from the front of the list,
// where the oldest are. With voices at 3 and three playing, one is stopped, and the caller's new
// sound makes three again.
void SoundManager::KeepVoicesBelow(const std::string& id, int voices) {
    int playing = 0;
    for (const PlayingSound& sound : playingAudioSources) {
        const engine::AudioSource* source = sound.audioSource.Get();
        if (sound.soundInfo.id == id && source && source->IsPlaying()) ++playing;
    }
    for (auto it = playingAudioSources.begin(); it != playingAudioSources.end() && playing >= voices;) {
        engine::AudioSource* source = it->audioSource.Get();
        // One-shots that have already ended were not counted, so they must not lower the count;
        // Update removes them.
        if (it->soundInfo.id != id || !source || !source->IsPlaying()) {
            ++it;
            continue;
        }
        source->Stop();
        DestroyPlayer(*it);
        it = playingAudioSources.erase(it);
        --playing;
    }
}

// Shared by both Stop overloads, which differ only in the test they pass. The iterator moves on by
// itself or through erase, never both, so neighbouring matches are not skipped.
template <class Matches>
void SoundManager::StopAllSounds(Matches matches, std::vector<PlayingSound>& list) {
    for (auto it = list.begin(); it != list.end();) {
        if (!matches(it->soundInfo)) {
            ++it;
            continue;
        }
        if (engine::AudioSource* source = it->audioSource.Get()) source->Stop();
        DestroyPlayer(*it);
        it = list.erase(it);
    }
}

// Goes through both lists, as the same id may be playing as a one-shot and as a loop.
void SoundManager::Stop(const std::string& id) {
    const auto sameId = [&id](const SoundInfo& info) { return info.id == id; };
    StopAllSounds(sameId, playingAudioSources);
    StopAllSounds(sameId, loopingAudioSources);
}

void SoundManager::Stop(SoundType type) {
    const auto sameType = [type](const SoundInfo& info) { return info.type == type; };
    StopAllSounds(sameType, playingAudioSources);
    StopAllSounds(sameType, loopingAudioSources);
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    bool& flag = type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
    // Switching on twice would otherwise start a second copy of each start-up loop.
    if (flag == isOn) return;
    // Set before PlayAtStart, because Play checks this switch and would refuse the loops while it
    // is still off.
    flag = isOn;
    if (isOn) {
        PlayAtStart(type);
    } else {
        Stop(type);
    }
}

// Starts the loops afresh from the configuration; those stopped when the kind was switched off are
// not resumed where they were.
void SoundManager::PlayAtStart(SoundType type) {
    for (std::size_t i = 0; i < soundInfos.size(); ++i) {
        if (soundInfos[i].type == type && soundInfos[i].playAndLoopOnStart) Play(std::string(soundInfos[i].id), true, 0.0f);
    }
}

SaveRecord SoundManager::Save() {
    // The keys must match those in LoadSave, or the switches are lost on the next load.
    SaveRecord record;
    record.Put("is_music_on", isMusicOn_);
    record.Put("is_sound_effects_on", isSoundEffectsOn_);
    return record;
}

}  // namespace Quarrytone
