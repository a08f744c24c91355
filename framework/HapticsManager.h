#pragma once
// The scene's vibration switch and its pulses. Code asks it for a pulse; while the switch is on
// it passes the pulse to the engine's Haptics service (silent on a device without a vibrator or
// an engine without the service), while it is off nothing vibrates. The switch is saved as the
// record "haptics_manager" ("is_vibration_on"); without a saved record it is on.

#include <string>

#include "framework/ISaveable.h"
#include "framework/SingletonComponent.h"

namespace Quarrytone {

class SaveManager;

// One vibration: strength 0..1, length in milliseconds.
struct HapticPulse {
    float strength = 0.0f;
    int milliseconds = 0;
};

class HapticsManager : public SingletonComponent<HapticsManager>, public ISaveable {
public:
    bool IsVibrationOn() const { return isVibrationOn_; }
    void SetVibrationOn(bool isOn) { isVibrationOn_ = isOn; }

    // Vibrates once when the switch is on.
    void Play(const HapticPulse& pulse);

    std::string SaveId() const override { return "haptics_manager"; }
    SaveRecord Save() override;

    // Creation step: the singleton step, registration with the save manager, the saved switch.
    void Awake() override;

private:
    bool isVibrationOn_ = true;
};

}  // namespace Quarrytone
