/*
 * Keeps three toggles and the managers' switches in step. Start copies the switches into the
 * toggles and then subscribes; from there a toggle's change runs through its listener to the
 * matching handler, which writes it to the manager. The managers own the state: the popup stores
 * no copy and looks them up again for each change.
 */
#include "screens/SettingsPopup.h"

#include "framework/HapticsManager.h"
#include "framework/SoundManager.h"
#include "framework/ToggleSlider.h"

namespace Quarrytone::Fernlight {

namespace {
constexpr HapticPulse kSwitchedOnPulse{0.5f, 60};
}  // namespace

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
    // A second pass over the same toggles: the SetToggle calls above are finished before this
    // popup listens, so setting the start values does not come back through its own handlers.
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
    ToggleSlider* vibration = vibrationToggle.Get();
    // Existence is tested before Instance is used, since the result is dereferenced without a
    // check of its own.
    if (vibration && HapticsManager::Exists()) {
        const bool on = HapticsManager::Instance()->IsVibrationOn();
        vibration->defaultIsOn = on;
        vibration->SetToggle(on, false);
        vibration->OnValueChanged.Add([self](bool isOn) {
            if (SettingsPopup* popup = self.Get()) popup->OnVibrationValueChanged(isOn);
        });
    }
}

void SettingsPopup::OnMusicValueChanged(bool isOn) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetSoundTypeOnOff(SoundType::Music, isOn);
}

void SettingsPopup::OnSoundEffectsValueChanged(bool isOn) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetSoundTypeOnOff(SoundType::SoundEffect, isOn);
}

void SettingsPopup::OnVibrationValueChanged(bool isOn) {
    if (!HapticsManager::Exists()) return;
    HapticsManager& haptics = *HapticsManager::Instance();
    // The old switch has to be read before the next line overwrites it. Off to on gives the pulse;
    // on reported while already on, as a late toggle start can do, gives none.
    const bool switchedOn = isOn && !haptics.IsVibrationOn();
    haptics.SetVibrationOn(isOn);
    if (switchedOn) haptics.Play(kSwitchedOnPulse);
}

// Without this a cloned popup would go on using the toggles of the popup it was copied from.
void SettingsPopup::RemapReferences(const engine::CloneMap& map) {
    Popup::RemapReferences(map);
    musicToggle = map.Remap(musicToggle);
    soundToggle = map.Remap(soundToggle);
    vibrationToggle = map.Remap(vibrationToggle);
}

}  // namespace Quarrytone::Fernlight
