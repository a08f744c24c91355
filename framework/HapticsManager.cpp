/*
 * Restores the switch once at creation and consults it before each pulse; changing it affects
 * memory alone until Save is called for a record.
 */
#include "framework/HapticsManager.h"

#include "framework/SaveManager.h"
#include "platform/services/Haptics.h"

namespace Quarrytone {

void HapticsManager::Awake() {
    SingletonComponent<HapticsManager>::Awake();
    SaveManager* saves = SaveManager::Instance();
    // Without a save manager the switch keeps its default, on, and still works, but is not
    // registered for saving.
    if (!saves) return;
    saves->Register(this);
    const engine::JsonNode record = saves->LoadSave(*this);
    // The tests run left to right, so the stored value is read once the record and its key are
    // known to exist; otherwise the switch is on.
    isVibrationOn_ = record.IsNone() || !record.Has("is_vibration_on") || record["is_vibration_on"].AsBool();
}

void HapticsManager::Play(const HapticPulse& pulse) {
    if (!isVibrationOn_) return;
    if (engine::Haptics* haptics = engine::Haptics::Of(GetEngine())) haptics->Pulse(pulse.strength, pulse.milliseconds);
}

SaveRecord HapticsManager::Save() {
    SaveRecord record;
    record.Put("is_vibration_on", isVibrationOn_);
    return record;
}

}  // namespace Quarrytone
