#include "screens/SettingsPopupBuilder.h"

#include "framework/PopupManager.h"
#include "framework/ToggleSlider.h"
#include "framework/ToggleSliderHandle.h"
#include "platform/core/Curve.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "screens/SettingsPopup.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Fernlight {

namespace {

using namespace Quarrytone::Tumblewick::widgets;

// A captioned toggle row: caption on the left, the switch on the right.
ToggleSlider* MakeToggleRow(engine::Scene& scene, engine::Node* card, const std::string& name,
                            const std::string& caption, float y) {
    MakeLabel(scene, name + "-caption", card, {-170.0f, y}, {360.0f, 110.0f}, caption, 60.0f, kInk, true);
    engine::Image* track = MakePanel(scene, name, card, {190.0f, y}, {300.0f, 120.0f}, kInk, 60.0f);
    auto* toggle = track->GetNode()->AddComponent<ToggleSlider>();
    toggle->onText = MakeLabel(scene, name + "-on", track->GetNode(), {-62.0f, 0.0f}, {140.0f, 100.0f}, "ON", 40.0f,
                               kWhite, true);
    toggle->offText = MakeLabel(scene, name + "-off", track->GetNode(), {62.0f, 0.0f}, {140.0f, 100.0f}, "OFF", 40.0f,
                                kWhite, true);
    // The handle's centre travels half the area's width each way; an area narrower than the track
    // by the handle's size keeps the handle inside the track.
    engine::UIRect* area = MakeRect(scene, name + "-area", track->GetNode(), {0.0f, 0.0f}, {192.0f, 120.0f});
    engine::Image* knob = MakePanel(scene, name + "-handle", area->GetNode(), {0.0f, 0.0f}, {100.0f, 100.0f}, kWhite,
                                    50.0f);
    knob->GetNode()->AddComponent<ToggleSliderHandle>();
    toggle->handleSlideArea = area;
    toggle->handle = knob->GetNode()->GetComponent<engine::UIRect>();
    toggle->handleColorVisual = knob;
    toggle->handleOffColor = {0.72f, 0.72f, 0.78f, 1.0f};
    toggle->handleOnColor = {0.35f, 0.85f, 0.45f, 1.0f};
    toggle->handleAnimSpeed = 0.2f;
    return toggle;
}

}  // namespace

SettingsPopup* BuildSettingsPopup(engine::Scene& scene, engine::Node* canvas, PopupManager* popups) {
    engine::Node* root = scene.CreateNode("settings-popup", canvas);
    root->AddComponent<engine::UIRect>()->SetFill();
    root->AddComponent<engine::Image>()->color = kShade;  // also keeps taps off the screen below
    engine::Image* card = MakePanel(scene, "settings-panel", root, {0.0f, 0.0f}, {860.0f, 820.0f}, kCard, 56.0f);
    engine::Node* cardNode = card->GetNode();
    MakeLabel(scene, "settings-title", cardNode, {0.0f, 290.0f}, {760.0f, 130.0f}, "SETTINGS", 90.0f, kInk, true);

    ToggleSlider* music = MakeToggleRow(scene, cardNode, "music-toggle", "MUSIC", 110.0f);
    ToggleSlider* effects = MakeToggleRow(scene, cardNode, "sound-toggle", "SOUND", -60.0f);
    engine::Button* close =
        MakeTextButton(scene, "settings-close-button", cardNode, {0.0f, -270.0f}, {460.0f, 150.0f}, "CLOSE");

    auto* popup = root->AddComponent<SettingsPopup>();
    popup->musicToggle = music;
    popup->soundToggle = effects;
    popup->animType = AnimType::Zoom;
    popup->animDuration = 0.35f;
    popup->animContainer = card->GetNode()->GetComponent<engine::UIRect>();
    // A small overshoot before settling at full size.
    popup->animCurve = engine::Curve({{0.0f, 0.0f, 1.6f, 1.6f}, {0.75f, 1.05f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    popup->canAndroidBackClosePopup = true;
    root->SetActive(false);

    const engine::Ref<SettingsPopup> popupRef(popup);
    close->AddOnClick([popupRef] {
        if (SettingsPopup* p = popupRef.Get()) p->Hide(false);
    });
    if (popups) popups->popupInfos.push_back({kSettingsPopupId, popup});
    return popup;
}

engine::Button* BuildSettingsButton(engine::Scene& scene, engine::Node* parent, engine::Vec2 position,
                                    float diameter, const std::string& caption) {
    // U+2699 GEAR, drawn by DejaVu Sans.
    engine::Button* button = MakeRoundButton(scene, "settings-button", parent, position, diameter, "\u2699", caption);
    button->AddOnClick([] {
        if (PopupManager* popups = PopupManager::Instance()) popups->Show(kSettingsPopupId);
    });
    return button;
}

}  // namespace Quarrytone::Fernlight
