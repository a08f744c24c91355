/*
 * Builds the settings card with its three toggle rows and CLOSE button, and the gear button that
 * opens it. The toggles are made first and then handed to the SettingsPopup component, which
 * connects them to the managers in its start step; no switch is read here. The gear button and the
 * popup know each other only by the popup's id, so they can be built in any order and under
 * different parents.
 */
#include "screens/SettingsPopupBuilder.h"

#include "framework/PopupManager.h"
#include "framework/ToggleSlider.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "screens/SettingsPopup.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Fernlight {

namespace {

using Tumblewick::TextStyle;
using Tumblewick::UiWidgets;

// A captioned toggle row: caption on the left, the switch on the right.
ToggleSlider* MakeToggleRow(const UiWidgets& ui, engine::Node* card, const std::string& name,
                            const std::string& caption, float y) {
    TextStyle style{.size = 56.0f, .colour = ui.Colours().ink, .bold = true};
    // Captions of different lengths then begin at the same left edge, -145 - 215 = -360.
    style.align = engine::TextAlign::Left;
    ui.Label(name + "-caption", card, {.position = {-145.0f, y}, .size = {430.0f, 110.0f}}, caption, style);
    // The switch covers 95 to 375 across, and the caption's box ends at 70, which leaves 25
    // between them and 55 to the card's right edge at 430.
    return ui.Toggle(name, card, {.position = {235.0f, y}, .size = {280.0f, 120.0f}});
}

}  // namespace

SettingsPopup* BuildSettingsPopup(const UiWidgets& ui, engine::Node* layer, PopupManager* popups) {
    engine::Node* root = ui.PopupRoot("settings-popup", layer);
    engine::Image* card = ui.Panel("settings-panel", root, {.size = {860.0f, 990.0f}}, ui.Colours().card, 56.0f);
    engine::Node* cardNode = card->GetNode();
    ui.Label("settings-title", cardNode, {.position = {0.0f, 375.0f}, .size = {760.0f, 130.0f}}, "SETTINGS",
             {.size = 90.0f, .colour = ui.Colours().ink, .bold = true});

    // The rows are 170 apart and the switches 120 high, so 50 stays free between them. Another row
    // needs a taller card: the last switch ends at -205 and CLOSE begins at -280.
    ToggleSlider* music = MakeToggleRow(ui, cardNode, "music-toggle", "MUSIC", 195.0f);
    ToggleSlider* effects = MakeToggleRow(ui, cardNode, "sound-toggle", "SOUND", 25.0f);
    ToggleSlider* vibration = MakeToggleRow(ui, cardNode, "vibration-toggle", "VIBRATION", -145.0f);
    engine::Button* close = ui.TextButton("settings-close-button", cardNode,
                                          {.position = {0.0f, -355.0f}, .size = {460.0f, 150.0f}}, "CLOSE", 64.0f);

    auto* popup = root->AddComponent<SettingsPopup>();
    // Start works from these references, so they are set while the scene is being built, before
    // the popup can be shown.
    popup->musicToggle = music;
    popup->soundToggle = effects;
    popup->vibrationToggle = vibration;
    UiWidgets::ZoomIn(*popup, *cardNode->GetComponent<engine::UIRect>(), 0.35f);
    root->SetActive(false);

    // Tested at the click, so CLOSE does nothing once the popup is gone.
    const engine::Ref<SettingsPopup> popupRef(popup);
    close->AddOnClick([popupRef] {
        if (SettingsPopup* p = popupRef.Get()) p->Hide(false);
    });
    if (popups) popups->popupInfos.push_back({kSettingsPopupId, popup});
    return popup;
}

engine::Button* BuildSettingsButton(const UiWidgets& ui, engine::Node* parent, const Tumblewick::Place& place,
                                    const std::string& caption) {
    // U+2699 GEAR, drawn by DejaVu Sans.
    engine::Button* button = ui.RoundButton("settings-button", parent, place, "\u2699", caption);
    // The manager is found at the click; in a scene without one the button does nothing.
    button->AddOnClick([] {
        if (PopupManager* popups = PopupManager::Instance()) popups->Show(kSettingsPopupId);
    });
    return button;
}

}  // namespace Quarrytone::Fernlight
