#pragma once
// The popup that switches music, sound effects and vibration with three toggle sliders. At its
// start step (the frame of its first show) the toggles are set from the SoundManager's and the
// HapticsManager's switches and only then get the popup's listeners, which pass every change
// straight to the manager of that switch; switching vibration on gives one short pulse, so the
// player feels what it does. A scene without a HapticsManager leaves the vibration toggle alone.
//
// Start order: a ToggleSlider's own start step reports its configured default to its listeners.
// The popup writes the switch values into the toggles' defaults before it listens, so whichever
// start step runs first, a late toggle start reports the switch's own value, which the
// SoundManager ignores: opening the popup never changes a switch.

#include "framework/Popup.h"
#include "platform/core/Ref.h"

namespace Quarrytone {
class ToggleSlider;
}

namespace Quarrytone::Fernlight {

class SettingsPopup : public Popup {
public:
    engine::Ref<ToggleSlider> musicToggle;
    engine::Ref<ToggleSlider> soundToggle;
    engine::Ref<ToggleSlider> vibrationToggle;

    void Start() override;
    void OnMusicValueChanged(bool isOn);
    void OnSoundEffectsValueChanged(bool isOn);
    void OnVibrationValueChanged(bool isOn);

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Quarrytone::Fernlight
