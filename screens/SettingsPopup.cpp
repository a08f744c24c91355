#include "screens/SettingsPopup.h"

#include "framework/SoundManager.h"
#include "framework/ToggleSlider.h"

namespace Quarrytone::Fernlight {

void SettingsPopup::Start() {
    SoundManager* sounds = SoundManager::Instance();  // warns when the scene has none
    if (!sounds) return;
    const engine::Ref<SettingsPopup> self(this);
    if (ToggleSlider* music = musicToggle.Get()) {
        music->defaultIsOn = sounds->IsMusicOn();
        music->SetToggle(sounds->IsMusicOn(), false);
    }
    if (ToggleSlider* effects = soundToggle.Get()) {
        effects->defaultIsOn = sounds->IsSoundEffectsOn();
        effects->SetToggle(sounds->IsSoundEffectsOn(), false);
    }
    if (ToggleSlider* music = musicToggle.Get()) {
        music->OnValueChanged.Add([self](bool on) {
            if (SettingsPopup* popup = self.Get()) popup->OnMusicValueChanged(on);
        });
    }
    if (ToggleSlider* effects = soundToggle.Get()) {
        effects->OnValueChanged.Add([self](bool on) {
            if (SettingsPopup* popup = self.Get()) popup->OnSoundEffectsValueChanged(on);
        });
    }
}

void SettingsPopup::OnMusicValueChanged(bool isOn) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetSoundTypeOnOff(SoundType::Music, isOn);
}

void SettingsPopup::OnSoundEffectsValueChanged(bool isOn) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetSoundTypeOnOff(SoundType::SoundEffect, isOn);
}

void SettingsPopup::RemapReferences(const engine::CloneMap& map) {
    Popup::RemapReferences(map);
    musicToggle = map.Remap(musicToggle);
    soundToggle = map.Remap(soundToggle);
}

}  // namespace Quarrytone::Fernlight
