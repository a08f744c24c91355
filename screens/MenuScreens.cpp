/*
 * Lays out the menu's canvas and connects it to its controllers in two phases. Build creates the
 * backdrop, the home, help and credits screens, the back button and the share notice, and returns
 * references to what is needed later. Bind then hands those references to the managers and
 * attaches the click handlers, so it must run on the result of Build. The settings button is the
 * exception: it is built here but gets no handler in Bind.
 */
#include "screens/MenuScreens.h"

#include "framework/Screen.h"
#include "framework/ScreenBackButton.h"
#include "framework/ScreenManager.h"
#include "platform/core/Curve.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ColorBackground.h"
#include "screens/CreditsScreen.h"
#include "screens/HelpScreen.h"
#include "screens/MenuContent.h"
#include "screens/MenuManager.h"
#include "screens/SafeAreaFit.h"
#include "screens/SettingsPopupBuilder.h"
#include "screens/ShareAndRate.h"
#include "screens/ToastNotice.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

namespace {

// Shared by the home, help and credits screens, so that a page leaving and a page arriving move
// for the same time.
constexpr float kSwipeSeconds = 0.35f;

// The image fills the canvas, so it must not be a raycast target, or it could take touches meant
// for what lies behind the menu's controls. Colours and timings come from the menu content; only
// the easing curve, from (0, 0) to (1, 1), is fixed here.
void BuildWash(const UiWidgets& ui, engine::Node* canvas, const MenuContent& content) {
    engine::Node* wash = ui.Fill("color-background", canvas)->GetNode();
    wash->AddComponent<engine::Image>()->raycastTarget = false;
    auto* backdrop = wash->AddComponent<Fernlight::ColorBackground>();
    backdrop->colors = content.palette;
    backdrop->startDelay = content.startDelay;
    backdrop->phaseDuration = content.phaseDuration;
    backdrop->stayDuration = content.stayDuration;
    backdrop->animationCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

// A layer over the whole of `parent` that keeps its children clear of a phone's cut-out.
engine::Node* SafeLayer(const UiWidgets& ui, const char* name, engine::Node* parent) {
    // Returns the inner layer, not the parent: a child anchored to a corner then measures from the
    // safe area's corner instead of the screen's.
    engine::Node* layer = ui.Fill(name, parent)->GetNode();
    layer->AddComponent<SafeAreaFit>();
    return layer;
}

// The screen manager's back button, top left, shown on every screen but the home screen.
void BuildBackButton(const UiWidgets& ui, engine::Node* canvas) {
    // Anchor and pivot are both the top-left corner, so the position is the gap from the safe
    // area's edges to the button's own corner: 50 units in and 50 down, whatever the button's
    // size.
    engine::Button* back = ui.TextButton("back-button", SafeLayer(ui, "back-button-safe-area", canvas),
                                         {.position = {50.0f, -50.0f}, .size = {260.0f, 120.0f}, .anchor = {0.0f, 1.0f},
                                          .pivot = {0.0f, 1.0f}},
                                         "BACK", 64.0f);
    back->GetNode()->AddComponent<ScreenBackButton>()->fadeDuration = 0.3f;
}

// The desktop's share sheet copies the text; this says so.
ToastNotice* BuildShareNotice(const UiWidgets& ui, engine::Node* canvas) {
    const Palette& colours = ui.Colours();
    engine::Image* panel = ui.Panel("share-notice", canvas, {.position = {0.0f, -250.0f}, .size = {760.0f, 120.0f}},
                                    colours.ink, 60.0f, Touch::PassesThrough);
    auto* notice = panel->GetNode()->AddComponent<ToastNotice>();
    notice->label = ui.Label("share-notice-label", panel->GetNode(), {.size = {740.0f, 110.0f}},
                             MenuManager::kCopiedNotice, {.size = 46.0f, .colour = colours.light, .bold = true});
    // Starts inactive, so the notice stays hidden until it is asked for. The label is a child of
    // the panel and hides and shows with it.
    panel->GetNode()->SetActive(false);
    return notice;
}

}  // namespace

MenuScreens MenuScreens::Build(const UiWidgets& ui, engine::Node* canvas, const MenuContent& content,
                               const Credits& credits) {
    // The order of the calls in this function is the order of the canvas's children, and later
    // ones draw over earlier ones. The wash therefore comes first, the back button after the three
    // screens, and the notice last, over everything.
    BuildWash(ui, canvas, content);
    MenuScreens menu;
    const Palette& colours = ui.Colours();

    Screen* home = ui.MakeScreen(kMenuHomeScreenId, canvas, kSwipeSeconds);
    engine::Node* homeNode = home->GetNode();
    menu.home = home;
    ui.Label("title", homeNode, {.position = {0.0f, 720.0f}, .size = {1000.0f, 160.0f}}, "TUMBLEWICK",
             {.size = 112.0f, .colour = colours.light, .bold = true});
    // The text matches a first run, where no completed level is stored and the number shown is 0 +
    // 1; MenuManager's start step sets the real one.
    menu.levelText = ui.Label("level-text", homeNode, {.position = {0.0f, 560.0f}, .size = {900.0f, 150.0f}}, "LEVEL 1",
                              {.size = 112.0f, .colour = colours.ink, .bold = true});
    menu.start = ui.TextButton("start-button", homeNode, {.position = {0.0f, -470.0f}, .size = {680.0f, 210.0f}},
                               "PLAY", 96.0f);
    // The row of round buttons along the bottom.
    const float row = -730.0f;
    const float diameter = 170.0f;
    // Only x varies between the buttons. The centres lie 250 units apart, so circles of 170 leave
    // gaps of 80, and the four are symmetric about the middle.
    auto inRow = [&](float x) { return Place{.position = {x, row}, .size = {diameter, diameter}}; };
    Fernlight::BuildSettingsButton(ui, homeNode, inRow(-375.0f), "SETTINGS");
    menu.rate = ui.RoundButton("rate-button", homeNode, inRow(-125.0f), "\u2605", "RATE");
    menu.share = ui.RoundButton("share-button", homeNode, inRow(125.0f), "\u2197", "SHARE");
    menu.moreGames = ui.RoundButton("more-games-button", homeNode, inRow(375.0f), "+", "MORE");
    // Its safe layer sits under the home screen's node, not the canvas, so the button moves and
    // hides with the home screen.
    menu.helpButton = ui.RoundButton("help-button", SafeLayer(ui, "home-safe-area", homeNode),
                                     {.position = {-90.0f, -90.0f}, .size = {120.0f, 120.0f}, .anchor = {1.0f, 1.0f}},
                                     "?", "");

    Screen* help = BuildHelpScreen(ui, canvas, kSwipeSeconds);
    menu.help = help;
    menu.creditsButton = AddCreditsButton(ui, *help);
    menu.credits = BuildCreditsScreen(ui, canvas, kSwipeSeconds, credits);
    BuildBackButton(ui, canvas);
    menu.shareNotice = BuildShareNotice(ui, canvas);
    return menu;
}

// Run this before MenuManager's start step, which writes the level number through LevelText.
void MenuScreens::Bind(MenuManager& menu, ScreenManager& screens, ShareAndRate& shareAndRate) const {
    menu.LevelText = levelText;
    menu.shareNotice = shareNotice;
    screens.homeScreenId = kMenuHomeScreenId;
    // The help and credits handlers below ask for their pages by id, so a new page must be added
    // to this list as well as given a button.
    screens.screens = {home, help, credits};

    // The handlers outlive this call, so they capture these references by value and look the
    // manager up at each click. If it is gone, Get returns null and the click does nothing.
    const engine::Ref<MenuManager> menuRef(&menu);
    const engine::Ref<ScreenManager> screensRef(&screens);
    start->AddOnClick([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->StartGame();
    });
    rate->AddOnClick([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->RateUs();
    });
    moreGames->AddOnClick([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->MoreGame();
    });
#ifdef __ANDROID__
    // The phone's own share dialog.
    const engine::Ref<ShareAndRate> shareRef(&shareAndRate);
    // On Android the click goes to ShareAndRate instead of MenuManager::Share, so a change to
    // sharing has to consider both branches.
    share->AddOnClick([shareRef] {
        if (ShareAndRate* s = shareRef.Get()) s->OnAndroidTextSharingClick();
    });
#else
    (void)shareAndRate;
    share->AddOnClick([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->Share();
    });
#endif
    helpButton->AddOnClick([screensRef] {
        if (ScreenManager* s = screensRef.Get()) s->Show(kHelpScreenId);
    });
    creditsButton->AddOnClick([screensRef] {
        if (ScreenManager* s = screensRef.Get()) s->Show(kCreditsScreenId);
    });
}

}  // namespace Quarrytone::Tumblewick
