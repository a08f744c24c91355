/*
 * Hooks the click event once at creation and reads the sound id and the manager at each click, so
 * both may change after the hook is made.
 */
#include "framework/ButtonSound.h"

#include "framework/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"

namespace Quarrytone {

void ButtonSound::Awake() {
    engine::Button* button = GetNode()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("[ButtonSound] No button on node " + GetNode()->Name() + "; no click sound.");
        return;
    }
    // A weak handle: the button may outlive this component.
    button->AddOnClick([self = engine::Ref<ButtonSound>(this)] {
        if (ButtonSound* sound = self.Get()) sound->PlaySound();
    });
}

void ButtonSound::PlaySound() {
    // Exists is asked first, so a click without a manager ends here and Instance is not called.
    if (SoundManager::Exists()) SoundManager::Instance()->Play(soundId, false, 0.0f);
}

}  // namespace Quarrytone
