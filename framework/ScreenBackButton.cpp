/*
 * Ties a clickable node to the screen manager: clicks go to Back(), and switch notices drive an
 * alpha tween. Only switches that touch the home screen change the alpha, so the button keeps its
 * look while the player moves between other screens.
 */
#include "framework/ScreenBackButton.h"

#include "framework/ScreenManager.h"
#include "framework/UIAnimation.h"
#include "platform/core/AlphaGroup.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"

namespace Quarrytone {

void ScreenBackButton::Start() {
    engine::Ref<ScreenBackButton> self(this);
    if (auto* button = GetNode()->GetComponent<engine::Button>()) {
        button->AddOnClick([self] {
            if (ScreenBackButton* b = self.Get()) b->OnButtonClicked();
        });
    }
    // The group must be the node's own, not one a tween adds and takes away again, or the button
    // would show up on the home screen once a fade-out ended.
    auto* group = GetNode()->GetComponent<engine::AlphaGroup>();
    if (!group) group = GetNode()->AddComponent<engine::AlphaGroup>();
    // The manager's first show of the home screen replaces no screen and so sends no switch
    // notice; this starting alpha is what hides the button there.
    group->alpha = 0.0f;
    if (ScreenManager* manager = ScreenManager::Instance()) {
        // The handler holds a Ref, so a notice that comes after the button was destroyed does
        // nothing.
        manager->OnSwitchingScreens.Add([self](const std::string& from, const std::string& to) {
            if (ScreenBackButton* b = self.Get()) b->OnSwitchingScreens(from, to);
        });
    }
}

void ScreenBackButton::OnButtonClicked() {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->Back();
}

void ScreenBackButton::OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId) {
    ScreenManager* manager = ScreenManager::Instance();
    if (!manager) return;
    const std::string& home = manager->HomeScreenId();
    float from = 0.0f;
    float to = 0.0f;
    // From "main" to another screen the alpha runs 0 to 1, and on the return 1 to 0.
    if (toScreenId == home) {
        from = 1.0f;
    } else if (fromScreenId == home) {
        to = 1.0f;
    } else {
        // Neither end is the home screen, so the button is already visible and a new fade would
        // make it blink.
        return;
    }
    UIAnimation* fade = UIAnimation::Alpha(GetNode(), from, to, fadeDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->Play();
}

}  // namespace Quarrytone
