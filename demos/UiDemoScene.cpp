/*
 * Assembles the demo from the inside out: widgets first, then the screen and popup managers that
 * are given them, then the click handlers, and last the timed tour. Handlers and tour both reach
 * screens and popups through the managers by text id, so the ids given at creation, at
 * registration and in the Show calls must agree. Callbacks and the tour outlive the building
 * function, so they hold engine::Ref handles or look the manager up afresh, and test the result
 * before each use.
 */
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
#include "screens/Palette.h"
#include "screens/UiWidgets.h"

namespace demos {

namespace {

using engine::Node;
using Quarrytone::Tumblewick::Place;
using Quarrytone::Tumblewick::UiWidgets;
using Quarrytone::UIAnimation;

// A screen of the demo, swiping in and out, on a background of its own colour.
Quarrytone::Screen* MakeDemoScreen(const UiWidgets& ui, Node* canvas, const std::string& id, engine::Rgba background) {
    Quarrytone::Screen* screen = ui.MakeScreen(id, canvas, 0.4f);
    // The background is created before the screen's other content, which the caller adds after
    // this returns. It gets an empty placement because SetFill then sets its rectangle.
    ui.Panel(id + "-background", screen->GetNode(), {}, background)->GetNode()->GetComponent<engine::UIRect>()->SetFill();
    return screen;
}

// A label that breathes: two reversing scale tweens placed on it, started by themselves.
void MakePulsing(Node* node) {
    // One UIAnimation drives one axis, so it takes two with identical settings to keep the label's
    // proportions while it grows to 1.12 and returns.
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

Quarrytone::ToggleSlider* MakeToggle(const UiWidgets& ui, Node* parent, engine::Vec2 position) {
    Quarrytone::ToggleSlider* toggle = ui.Toggle("sound-toggle", parent, {.position = position, .size = {300.0f, 110.0f}});
    // Starts off, so that the tour's later switch to on is a visible change.
    toggle->defaultIsOn = false;
    toggle->handleAnimSpeed = 0.25f;
    // The caption's centre is 110 above the toggle's: with the toggle at y = -400 it lies at -290.
    ui.Label("toggle-caption", parent, {.position = {position.x, position.y + 110.0f}, .size = {600.0f, 80.0f}}, "SOUND",
             {.size = 44.0f, .colour = ui.Colours().ink});
    return toggle;
}

// The self-running tour described in the header.
engine::Routine Tour(engine::Ref<Quarrytone::ToggleSlider> toggle) {
    // The waits are relative and add up to the header's timetable: 1.0, 2.0, 2.5, 3.5 and 5.0
    // seconds. Changing one shifts every later step.
    co_await engine::WaitSeconds{1.0f};
    // The manager is fetched again after each wait instead of being kept in a local, because the
    // scene may have changed while the routine was suspended.
    if (auto* popups = Quarrytone::PopupManager::Instance()) popups->Show("about");
    co_await engine::WaitSeconds{1.0f};
    if (auto* popups = Quarrytone::PopupManager::Instance()) popups->CloseActivePopup();
    co_await engine::WaitSeconds{0.5f};
    // The toggle comes in as a handle for the same reason; if it is gone, this step is skipped and
    // the tour goes on.
    if (auto* t = toggle.Get()) t->SetToggle(true, true);
    co_await engine::WaitSeconds{1.0f};
    if (auto* screens = Quarrytone::ScreenManager::Instance()) screens->Show("second");
    co_await engine::WaitSeconds{1.5f};
    if (auto* screens = Quarrytone::ScreenManager::Instance()) screens->Back();
}

}  // namespace

// The order matters: the back button follows the screens it must lie above, the managers need the
// finished screens and popup, and the tour needs all of them.
void BuildUiDemoScene(engine::Scene& scene) {
    const Quarrytone::Tumblewick::Palette palette = Quarrytone::Tumblewick::Palette::Load();
    const UiWidgets ui(scene, palette);
    Node* canvas = ui.Canvas("ui-canvas", Quarrytone::Tumblewick::UiLayer::Screens);
    const Quarrytone::Tumblewick::TextStyle title{.size = 90.0f, .colour = palette.light, .bold = true};
    const Quarrytone::Tumblewick::TextStyle text{.size = 52.0f, .colour = palette.ink};

    // --- first screen -----------------------------------------------------------------------
    Quarrytone::Screen* first = MakeDemoScreen(ui, canvas, "main", palette.secondary);
    Node* firstNode = first->GetNode();
    engine::Text* heading = ui.Label("title", firstNode, {.position = {0.0f, 600.0f}, .size = {900.0f, 160.0f}},
                                     "TUMBLEWICK", {.size = 110.0f, .colour = palette.ink, .bold = true});
    // The tweens go on the heading's own node, so the rest of the screen keeps its size.
    MakePulsing(heading->GetNode());
    ui.Label("subtitle", firstNode, {.position = {0.0f, 470.0f}, .size = {900.0f, 80.0f}}, "UI demo", text);
    const engine::Vec2 buttonSize{520.0f, 140.0f};
    engine::Button* next = ui.TextButton("next-button", firstNode, {.position = {0.0f, 150.0f}, .size = buttonSize}, "NEXT", 56.0f);
    engine::Button* about =
        ui.TextButton("popup-button", firstNode, {.position = {0.0f, -60.0f}, .size = buttonSize}, "ABOUT", 56.0f);
    Quarrytone::ToggleSlider* toggle = MakeToggle(ui, firstNode, {0.0f, -400.0f});

    // --- second screen ----------------------------------------------------------------------
    Quarrytone::Screen* second = MakeDemoScreen(ui, canvas, "second", palette.ink);
    ui.Label("second-title", second->GetNode(), {.position = {0.0f, 200.0f}, .size = {900.0f, 140.0f}}, "SECOND SCREEN",
             title);
    ui.Label("second-hint", second->GetNode(), {.position = {0.0f, 40.0f}, .size = {900.0f, 80.0f}},
             "back key or BACK returns", {.size = 44.0f, .colour = palette.light});

    // --- back button, above the screens -----------------------------------------------------
    engine::Button* back = ui.TextButton(
        "back-button", canvas,
        {.position = {40.0f, -40.0f}, .size = {260.0f, 110.0f}, .anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}}, "BACK", 56.0f);
    // The button is a child of the canvas and not of a screen, so one button serves both and does
    // not swipe with either. Its anchor and pivot are both the top-left corner, so the position
    // (40, -40) is an inset of 40 from the left and 40 from the top.
    back->GetNode()->AddComponent<Quarrytone::ScreenBackButton>()->fadeDuration = 0.3f;

    // --- popup, on its own canvas above the screens -----------------------------------------
    Node* popupRoot = ui.PopupRoot("about-popup", ui.Canvas("popup-canvas", Quarrytone::Tumblewick::UiLayer::Popups));
    // The popup component sits on the root while the zoom below is given the card's rectangle. The
    // labels and the close button are children of the card, so they scale with it.
    auto* popup = popupRoot->AddComponent<Quarrytone::Popup>();
    Node* card = ui.Panel("about-panel", popupRoot, {.size = {800.0f, 640.0f}}, palette.card, 48.0f)->GetNode();
    const Quarrytone::Tumblewick::TextStyle cardTitle{.size = 96.0f, .colour = palette.ink, .bold = true};
    ui.Label("about-title", card, {.position = {0.0f, 170.0f}, .size = {700.0f, 120.0f}}, "HELLO", cardTitle);
    ui.Label("about-text", card, {.position = {0.0f, 30.0f}, .size = {700.0f, 120.0f}}, "A zooming popup", text);
    engine::Button* close =
        ui.TextButton("close-button", card, {.position = {0.0f, -190.0f}, .size = {400.0f, 130.0f}}, "CLOSE", 56.0f);
    UiWidgets::ZoomIn(*popup, *card->GetComponent<engine::UIRect>(), 0.5f);
    // The popup starts hidden; it is switched off here, after its content is complete, and waits
    // for Show.
    popupRoot->SetActive(false);

    // --- managers and bindings ----------------------------------------------------------------
    Node* managers = scene.CreateNode("ui-managers");
    auto* screens = managers->AddComponent<Quarrytone::ScreenManager>();
    // Must be the id of one of the screens listed below; "main" is the id given to the first
    // screen above.
    screens->homeScreenId = "main";
    screens->screens = {first, second};
    auto* popups = managers->AddComponent<Quarrytone::PopupManager>();
    // "about" is the id that Show takes, in the click handler and in the tour; the node's name
    // "about-popup" plays no part in the lookup.
    popups->popupInfos = {{"about", popup}};

    // The click handlers capture these handles by value. They run after this function has
    // returned, so they must not refer to its locals, and a destroyed target turns a click into a
    // no-op.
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
        // The close button hides this popup directly, while the tour asks the manager to close
        // whichever popup is active.
        if (auto* p = popupRef.Get()) p->Hide(false);
    });

    // Started last, as a routine of the toggle component, when everything the tour touches has
    // been built.
    toggle->StartRoutine(Tour(engine::Ref<Quarrytone::ToggleSlider>(toggle)));
}

}  // namespace demos
