#include "demos/UiDemoScene.h"

#include <string>

#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "framework/Screen.h"
#include "framework/ScreenBackButton.h"
#include "framework/ScreenManager.h"
#include "framework/ToggleSlider.h"
#include "framework/ToggleSliderHandle.h"
#include "framework/UIAnimation.h"
#include "platform/core/Curve.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "screens/UiWidgets.h"

namespace demos {

namespace {

using engine::Node;
using engine::Rgba;
using engine::Vec2;
using Quarrytone::UIAnimation;

const Rgba kInk{0.12f, 0.13f, 0.18f, 1.0f};
const Rgba kAccent{0.96f, 0.55f, 0.2f, 1.0f};
const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The shared screen builders; the demo keeps its own colours and its less rounded buttons.
using Quarrytone::Tumblewick::widgets::MakeLabel;
using Quarrytone::Tumblewick::widgets::MakePanel;
using Quarrytone::Tumblewick::widgets::MakeRect;

engine::Button* TextButton(engine::Scene& scene, const std::string& name, Node* parent, Vec2 position, Vec2 size,
                           const std::string& text) {
    engine::Image* background = MakePanel(scene, name, parent, position, size, kAccent, 40.0f);
    MakeLabel(scene, name + "-label", background->GetNode(), {0.0f, 0.0f}, size, text, 56.0f, kWhite, true);
    return background->GetNode()->AddComponent<engine::Button>();
}

Quarrytone::Screen* MakeScreen(engine::Scene& scene, Node* canvas, const std::string& id, Rgba background) {
    Node* node = scene.CreateNode(id + "-screen", canvas);
    node->AddComponent<engine::UIRect>()->SetFill();
    auto* fill = scene.CreateNode(id + "-background", node)->AddComponent<engine::UIRect>();
    fill->SetFill();
    fill->GetNode()->AddComponent<engine::Image>()->color = background;
    auto* screen = node->AddComponent<Quarrytone::Screen>();
    screen->id = id;
    for (auto* t : {&screen->showTransition, &screen->hideTransition}) {
        t->animate = true;
        t->animationType = Quarrytone::Screen::TransitionInfo::Type::Swipe;
        t->animationDuration = 0.4f;
        t->animationStyle = UIAnimation::Style::EaseOut;
    }
    return screen;
}

// A label that breathes: two reversing scale tweens placed on it, started by themselves.
void MakePulsing(Node* node) {
    for (auto type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY}) {
        auto* tween = node->AddComponent<UIAnimation>();
        tween->type = type;
        tween->loopType = UIAnimation::LoopType::Reverse;
        tween->style = UIAnimation::Style::EaseIn;
        tween->fromValue = 1.0f;
        tween->toValue = 1.12f;
        tween->duration = 0.6f;
        tween->playOnStart = true;
    }
}

Quarrytone::ToggleSlider* MakeToggle(engine::Scene& scene, Node* parent, Vec2 position) {
    engine::Image* track = MakePanel(scene, "sound-toggle", parent, position, {300.0f, 110.0f}, kInk, 55.0f);
    auto* toggle = track->GetNode()->AddComponent<Quarrytone::ToggleSlider>();
    toggle->offText = MakeLabel(scene, "toggle-off", track->GetNode(), {60.0f, 0.0f}, {140.0f, 100.0f}, "OFF", 40.0f,
                            kWhite, true);
    toggle->onText = MakeLabel(scene, "toggle-on", track->GetNode(), {-60.0f, 0.0f}, {140.0f, 100.0f}, "ON", 40.0f,
                           kWhite, true);
    // The handle's centre travels half the slide area's width each way; an area narrower than the
    // track by the handle's size keeps the handle inside the track.
    engine::UIRect* area = MakeRect(scene, "toggle-area", track->GetNode(), {0.0f, 0.0f}, {190.0f, 110.0f});
    engine::Image* knob = MakePanel(scene, "toggle-handle", area->GetNode(), {0.0f, 0.0f}, {96.0f, 96.0f}, kWhite, 48.0f);
    knob->GetNode()->AddComponent<Quarrytone::ToggleSliderHandle>();
    toggle->handleSlideArea = area;
    toggle->handle = knob->GetNode()->GetComponent<engine::UIRect>();
    toggle->handleColorVisual = knob;
    toggle->handleOffColor = {0.75f, 0.75f, 0.8f, 1.0f};
    toggle->handleOnColor = {0.35f, 0.85f, 0.45f, 1.0f};
    toggle->handleAnimSpeed = 0.25f;
    toggle->defaultIsOn = false;
    MakeLabel(scene, "toggle-caption", parent, {position.x, position.y + 110.0f}, {600.0f, 80.0f}, "SOUND", 44.0f, kInk);
    return toggle;
}

// The self-running tour described in the header.
engine::Routine Tour(engine::Ref<Quarrytone::ToggleSlider> toggle) {
    co_await engine::WaitSeconds{1.0f};
    if (auto* popups = Quarrytone::PopupManager::Instance()) popups->Show("about");
    co_await engine::WaitSeconds{1.0f};
    if (auto* popups = Quarrytone::PopupManager::Instance()) popups->CloseActivePopup();
    co_await engine::WaitSeconds{0.5f};
    if (auto* t = toggle.Get()) t->SetToggle(true, true);
    co_await engine::WaitSeconds{1.0f};
    if (auto* screens = Quarrytone::ScreenManager::Instance()) screens->Show("second");
    co_await engine::WaitSeconds{1.5f};
    if (auto* screens = Quarrytone::ScreenManager::Instance()) screens->Back();
}

}  // namespace

void BuildUiDemoScene(engine::Scene& scene) {
    Node* canvas = scene.CreateNode("ui-canvas");
    canvas->AddComponent<engine::Canvas>();

    // --- first screen -----------------------------------------------------------------------
    Quarrytone::Screen* first = MakeScreen(scene, canvas, "main", {0.93f, 0.94f, 0.97f, 1.0f});
    Node* firstNode = first->GetNode();
    engine::Text* title =
        MakeLabel(scene, "title", firstNode, {0.0f, 600.0f}, {900.0f, 160.0f}, "TUMBLEWICK", 110.0f, kInk, true);
    MakePulsing(title->GetNode());
    MakeLabel(scene, "subtitle", firstNode, {0.0f, 470.0f}, {900.0f, 80.0f}, "UI demo", 52.0f, kInk);
    engine::Button* next = TextButton(scene, "next-button", firstNode, {0.0f, 150.0f}, {520.0f, 140.0f}, "NEXT");
    engine::Button* about = TextButton(scene, "popup-button", firstNode, {0.0f, -60.0f}, {520.0f, 140.0f}, "ABOUT");
    Quarrytone::ToggleSlider* toggle = MakeToggle(scene, firstNode, {0.0f, -400.0f});

    // --- second screen ----------------------------------------------------------------------
    Quarrytone::Screen* second = MakeScreen(scene, canvas, "second", {0.2f, 0.3f, 0.45f, 1.0f});
    MakeLabel(scene, "second-title", second->GetNode(), {0.0f, 200.0f}, {900.0f, 140.0f}, "SECOND SCREEN", 90.0f, kWhite,
          true);
    MakeLabel(scene, "second-hint", second->GetNode(), {0.0f, 40.0f}, {900.0f, 80.0f}, "back key or BACK returns", 44.0f,
          kWhite);

    // --- back button, above the screens -----------------------------------------------------
    engine::Button* back = TextButton(scene, "back-button", canvas, {0.0f, 0.0f}, {260.0f, 110.0f}, "BACK");
    back->GetNode()->GetComponent<engine::UIRect>()->SetAnchored({0.0f, 1.0f}, {40.0f, -40.0f}, {260.0f, 110.0f},
                                                                 {0.0f, 1.0f});
    back->GetNode()->AddComponent<Quarrytone::ScreenBackButton>()->fadeDuration = 0.3f;

    // --- popup --------------------------------------------------------------------------------
    Node* popupRoot = scene.CreateNode("about-popup", canvas);
    popupRoot->AddComponent<engine::UIRect>()->SetFill();
    popupRoot->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.55f};
    auto* popup = popupRoot->AddComponent<Quarrytone::Popup>();
    engine::Image* card = MakePanel(scene, "about-panel", popupRoot, {0.0f, 0.0f}, {800.0f, 640.0f}, kWhite, 48.0f);
    MakeLabel(scene, "about-title", card->GetNode(), {0.0f, 170.0f}, {700.0f, 120.0f}, "HELLO", 96.0f, kInk, true);
    MakeLabel(scene, "about-text", card->GetNode(), {0.0f, 30.0f}, {700.0f, 120.0f}, "A zooming popup", 52.0f, kInk);
    engine::Button* close = TextButton(scene, "close-button", card->GetNode(), {0.0f, -190.0f}, {400.0f, 130.0f},
                                       "CLOSE");
    popup->animType = Quarrytone::AnimType::Zoom;
    popup->animDuration = 0.5f;
    popup->animContainer = card->GetNode()->GetComponent<engine::UIRect>();
    // Overshoots a little before settling at full size.
    popup->animCurve = engine::Curve({{0.0f, 0.0f, 1.5f, 1.5f}, {0.8f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    popup->canAndroidBackClosePopup = true;
    popupRoot->SetActive(false);

    // --- managers and bindings ----------------------------------------------------------------
    Node* managers = scene.CreateNode("ui-managers");
    auto* screens = managers->AddComponent<Quarrytone::ScreenManager>();
    screens->homeScreenId = "main";
    screens->screens = {first, second};
    auto* popups = managers->AddComponent<Quarrytone::PopupManager>();
    popups->popupInfos = {{"about", popup}};

    engine::Ref<Quarrytone::ScreenManager> screensRef(screens);
    engine::Ref<Quarrytone::PopupManager> popupsRef(popups);
    engine::Ref<Quarrytone::Popup> popupRef(popup);
    next->AddOnClick([screensRef] {
        if (auto* s = screensRef.Get()) s->Show("second");
    });
    about->AddOnClick([popupsRef] {
        if (auto* p = popupsRef.Get()) p->Show("about");
    });
    close->AddOnClick([popupRef] {
        if (auto* p = popupRef.Get()) p->Hide(false);
    });

    toggle->StartRoutine(Tour(engine::Ref<Quarrytone::ToggleSlider>(toggle)));
}

}  // namespace demos
