/*
 * Builds the pause popup as a tree of nodes under the popup canvas, hides it and registers it, and
 * separately builds the button that pauses the game. The popup's buttons act through listeners:
 * RESUME, RESTART and MENU hide the popup, the last two with an action id, while SETTINGS asks the
 * PopupManager for another popup and leaves this one open. Managers are looked up at the click, so
 * they need not exist while the scene is being built.
 */
#include "screens/PausePopupBuilder.h"

#include <string>

#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "screens/SettingsPopupBuilder.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

namespace {

constexpr float kButtonGap = 165.0f;  // from one button's centre to the next (135 high, 30 apart), canvas units

}  // namespace

Popup* BuildPausePopup(const UiWidgets& ui, engine::Node* layer, PopupManager* popups, bool withMenuButton) {
    const Palette& colours = ui.Colours();
    engine::Node* root = ui.PopupRoot("pause-popup", layer);
    auto* popup = root->AddComponent<Popup>();

    const int buttons = withMenuButton ? 4 : 3;
    // 40 above the title, the 130 high title, 50 to the first button, the buttons, 70 below them.
    const float cardHeight = 260.0f + kButtonGap * static_cast<float>(buttons);
    // With the menu button the card is 260 + 4 x 165 = 920 high, without it 755.
    engine::Node* card = ui.Panel("pause-card", root, {.size = {860.0f, cardHeight}}, colours.card, 64.0f)->GetNode();
    ui.Label("pause-title", card, {.position = {0.0f, -40.0f}, .size = {760.0f, 130.0f}, .anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}},
             "PAUSED", {.size = 90.0f, .colour = colours.ink, .bold = true});

    // The buttons from under the title down, the first one the primary.
    const engine::Vec2 size{600.0f, 135.0f};
    // Centre of the first button, measured from the card's centre: 40 + 130 + 50 above it and half
    // its own 135 make 287.5 below the top edge. On the 920 card that is 460 - 287.5 = 172.5.
    float y = 0.5f * cardHeight - 287.5f;
    // Holds y by reference and moves it down one gap per call, so the order of the calls below is
    // the order on the card. On the 920 card the fourth button lands at -322.5 and its lower edge
    // at -390, 70 above the card's edge.
    auto next = [&](const char* name, const char* text, ButtonLook look) {
        engine::Button* button = ui.TextButton(name, card, {.position = {0.0f, y}, .size = size}, text, 54.0f, look);
        y -= kButtonGap;
        return button;
    };
    // The listeners keep this reference instead of the raw pointer and test it at each click, so a
    // click after the popup is gone does nothing.
    const engine::Ref<Popup> self(popup);
    next("resume-button", "RESUME", ButtonLook::Primary)->AddOnClick([self] {
        if (Popup* p = self.Get()) p->Hide(false);
    });
    next("restart-button", "RESTART", ButtonLook::Secondary)->AddOnClick([self] {
        if (Popup* p = self.Get()) p->HideWithAction(kPauseRestartAction);
    });
    next("pause-settings-button", "SETTINGS", ButtonLook::Secondary)->AddOnClick([] {
        if (PopupManager* manager = PopupManager::Instance()) manager->Show(Fernlight::kSettingsPopupId);
    });
    if (withMenuButton) {
        next("pause-menu-button", "MENU", ButtonLook::Secondary)->AddOnClick([self] {
            if (Popup* p = self.Get()) p->HideWithAction(kPauseMenuAction);
        });
    }

    UiWidgets::ZoomIn(*popup, *card->GetComponent<engine::UIRect>(), 0.3f);
    root->SetActive(false);
    if (popups) popups->popupInfos.push_back({kPausePopupId, popup});
    return popup;
}

engine::Button* BuildPauseButton(const UiWidgets& ui, engine::Node* parent, const Place& place) {
    // Two heavy bars (U+275A), drawn by DejaVu Sans.
    engine::Button* button = ui.RoundButton("pause-button", parent, place, "\u275A\u275A", "");
    button->AddOnClick([] {
        if (GameManager::Exists()) GameManager::Instance()->Pause();
    });
    return button;
}

}  // namespace Quarrytone::Tumblewick
