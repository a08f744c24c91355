#pragma once
// A button that goes one screen back. It is invisible on the home screen and fades in when the
// player leaves it, out when the player returns; it stays clickable throughout.

#include <string>

#include "platform/core/Component.h"

namespace Quarrytone {

class ScreenBackButton : public engine::Component {
public:
    float fadeDuration = 0.5f;  // seconds

    // Binds the button's click, hides the button and listens to the ScreenManager's switches.
    void Start() override;
    // Back() on the ScreenManager.
    void OnButtonClicked();
    // Fades out when going to the home screen, in when leaving it.
    void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);
};

}  // namespace Quarrytone
