// The screen manager: the start state, forward and back navigation with its back stack, the
// swipe and fade transitions, the back button and the back key (popups first, then back, quit on
// the home screen).

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "framework/Screen.h"
#include "framework/ScreenBackButton.h"
#include "framework/ScreenManager.h"
#include "platform/ui/Button.h"
#include "tests/framework/UiFixture.h"

namespace {

using engine::LogLevel;
using Quarrytone::Popup;
using Quarrytone::PopupManager;
using Quarrytone::Screen;
using Quarrytone::ScreenBackButton;
using Quarrytone::ScreenManager;
using Transition = Screen::TransitionInfo;

// Three screens, a manager and a back button share one scene here. Tests call the manager
// directly, then read positions and alphas between frames, so the length of each frame they run
// decides what they see.
class ScreenManagerTest : public testsupport::UiFixture {
protected:
    ScreenManager* manager = nullptr;
    Screen* home = nullptr;
    Screen* shop = nullptr;
    Screen* about = nullptr;
    engine::Node* backButton = nullptr;
    std::vector<std::pair<std::string, std::string>> switches;
    // Created with the fixture object, before SetUp runs, so the line logged when the home screen
    // first shows is already captured.
    std::unique_ptr<engine::LogCapture> log = std::make_unique<engine::LogCapture>();

    // Show and hide get the same type and a duration of 0.5 s, so a frame of 0.25 s lands exactly
    // halfway through either one.
    Screen* MakeScreen(const std::string& id, Transition::Type type) {
        engine::UIRect* rect = MakeRect(id + "-screen");
        rect->SetFill();
        auto* screen = rect->GetNode()->AddComponent<Screen>();
        screen->id = id;
        // Loops over pointers so the settings reach the screen's own two members and not copies.
        for (Transition* t : {&screen->showTransition, &screen->hideTransition}) {
            t->animate = true;
            t->animationType = type;
            t->animationDuration = 0.5f;
        }
        return screen;
    }

    // The screen list, the listener and the back button must all be in place before the closing
    // frame, which runs the start steps. Its length of zero keeps any time from passing before a
    // test begins.
    void SetUp() override {
        home = MakeScreen("main", Transition::Type::Swipe);
        shop = MakeScreen("shop", Transition::Type::Swipe);
        about = MakeScreen("about", Transition::Type::Fade);
        manager = scene.CreateNode("screen-manager")->AddComponent<ScreenManager>();
        manager->screens = {home, shop, about};
        // Attached before the first frame, yet tests find the list empty afterwards: showing the
        // start screen is not reported as a switch.
        manager->OnSwitchingScreens.Add(
            [this](const std::string& from, const std::string& to) { switches.emplace_back(from, to); });
        backButton = MakeRect("back-button")->GetNode();
        backButton->AddComponent<engine::Button>();
        // Equal to the screens' duration, so the button finishes its fade in the same frame as the
        // swipe beside it.
        backButton->AddComponent<ScreenBackButton>()->fadeDuration = 0.5f;
        engine.RunFrame(0.0f);
    }

    // The component pointer is not checked, so the screen's node must already carry an AlphaGroup.
    static float Alpha(const Screen* s) { return s->GetNode()->GetComponent<engine::AlphaGroup>()->alpha; }
    float ButtonAlpha() const { return backButton->GetComponent<engine::AlphaGroup>()->alpha; }
    // A swipe moves a screen by one full screen width, so positions are compared with this and not
    // with a fixed number.
    float Width() const { return home->RectT()->Rect().width; }
    using Stack = std::vector<std::string>;
};

TEST_F(ScreenManagerTest, AtStartTheHomeScreenAloneIsVisibleAndLogged) {
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(manager->backStack.empty());
    EXPECT_FLOAT_EQ(Alpha(home), 1.0f);
    // Hidden screens stay active nodes. Alpha 0 and the interactable flag hide them, so checking
    // ActiveSelf would not tell a hidden screen from a shown one.
    for (const Screen* s : {shop, about}) {
        EXPECT_TRUE(s->GetNode()->ActiveSelf());
        EXPECT_FLOAT_EQ(Alpha(s), 0.0f);
        EXPECT_FALSE(s->GetNode()->GetComponent<engine::AlphaGroup>()->interactable);
    }
    EXPECT_EQ(log->Count(LogLevel::Info, "[ScreenController] Showing screen main"), 1);
    EXPECT_FLOAT_EQ(ButtonAlpha(), 0.0f);
}

TEST_F(ScreenManagerTest, ForwardThenBackSwipesBothWaysAndFadesTheBackButton) {
    // With a width of 0 each position check below would compare 0 with 0 and pass without any
    // movement.
    ASSERT_GT(Width(), 0.0f);
    manager->Show("shop");
    // The stack holds the screen that was left, not the one now showing.
    EXPECT_EQ(manager->backStack, Stack{"main"});
    EXPECT_EQ(switches, (std::vector<std::pair<std::string, std::string>>{{"main", "shop"}}));
    // Forward: the new screen enters from the right, the old one leaves to the left.
    EXPECT_FLOAT_EQ(shop->RectT()->anchoredPosition.x, Width());
    EXPECT_FLOAT_EQ(Alpha(shop), 1.0f) << "both stay visible during a swipe";
    // 0.25 s of 0.5 s is half the swipe: shop has come in from +width to +width/2 while home has
    // gone from 0 to -width/2.
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(shop->RectT()->anchoredPosition.x, Width() * 0.5f);
    EXPECT_FLOAT_EQ(home->RectT()->anchoredPosition.x, -Width() * 0.5f);
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(shop->RectT()->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(home), 0.0f) << "hidden when its swipe ends";
    EXPECT_FLOAT_EQ(ButtonAlpha(), 1.0f);

    // Back takes "main" off the stack and does not push "shop", which leaves the stack empty. The
    // swipe runs in the opposite direction.
    manager->Back();
    EXPECT_TRUE(manager->backStack.empty());
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_FLOAT_EQ(home->RectT()->anchoredPosition.x, -Width()) << "back: home comes from the left";
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(home->RectT()->anchoredPosition.x, 0.0f);
    // The mirror image of the forward move: the screen being left ends one width to the right.
    EXPECT_FLOAT_EQ(shop->RectT()->anchoredPosition.x, Width());
    EXPECT_FLOAT_EQ(ButtonAlpha(), 0.0f);
}

TEST_F(ScreenManagerTest, TheShortShowIgnoresTheCurrentScreenButTheGeneralFormRepeatsIt) {
    // The form with the id alone returns early for the current screen: nothing is pushed and no
    // switch is reported.
    manager->Show("main");
    EXPECT_TRUE(manager->backStack.empty());
    EXPECT_TRUE(switches.empty());
    // The longer form makes no such check, so "main" lands on the stack above itself and one
    // switch is reported.
    manager->Show("main", false, false);
    EXPECT_EQ(manager->backStack, Stack{"main"});
    EXPECT_EQ(switches.size(), 1u);
}

TEST_F(ScreenManagerTest, BackToHomeAndTheBackStack) {
    manager->Show("shop");
    manager->Show("about");
    // Showing the home screen by id is an ordinary forward step. It pushes "about" and keeps the
    // stack, unlike Home or a failed BackTo.
    manager->Show("main");
    EXPECT_EQ(manager->backStack, (Stack{"main", "shop", "about"}));
    // Entries above the target are dropped and the target itself comes off too: {main, shop,
    // about} becomes {main} with shop showing.
    manager->BackTo("shop");
    EXPECT_EQ(manager->CurrentScreenId(), "shop");
    EXPECT_EQ(manager->backStack, Stack{"main"});

    manager->Show("about");
    manager->BackTo("nowhere");  // not on the stack: home, stack emptied
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(manager->backStack.empty());

    // Written directly, to get a filled stack while home is already the current screen.
    manager->backStack = {"shop"};
    switches.clear();
    manager->BackTo("nowhere");  // already home: the stack empties, nothing is shown
    EXPECT_TRUE(manager->backStack.empty());
    EXPECT_TRUE(switches.empty());

    manager->Show("about");
    // Leaves "about" showing with nothing behind it, so Back can only warn and stay where it is.
    manager->ClearBackStack();
    log->Clear();
    manager->Back();
    EXPECT_EQ(log->Count(LogLevel::Warning, "[ScreenController] There is no screen on the back stack to go back to."), 1);
    EXPECT_EQ(manager->CurrentScreenId(), "about");
    // Home needs no stack entry, so it works where Back just failed.
    manager->Home();
    EXPECT_EQ(manager->CurrentScreenId(), "main");
}

TEST_F(ScreenManagerTest, AFadeHidesAtItsEndAndAnUnanimatedTransitionIsImmediate) {
    // A fade starts from alpha 0 within the call itself, then follows time: 0.5 after 0.25 s and 1
    // after 0.5 s.
    manager->Show("about");
    EXPECT_FLOAT_EQ(Alpha(about), 0.0f);
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(Alpha(about), 0.5f);
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(Alpha(about), 1.0f);

    int transitions = 0;
    // Without animation the end state and the callbacks come inside Show, so no frame is run
    // before the checks. The count of 2 is one hide and one show.
    about->hideTransition.animate = false;
    about->hideTransition.onTransition.Add([&] { ++transitions; });
    shop->showTransition.animate = false;
    shop->showTransition.onTransition.Add([&] { ++transitions; });
    manager->Show("shop");
    EXPECT_FLOAT_EQ(Alpha(about), 0.0f);
    EXPECT_FALSE(about->GetNode()->GetComponent<engine::AlphaGroup>()->blocksPointerRays);
    EXPECT_FLOAT_EQ(Alpha(shop), 1.0f);
    EXPECT_TRUE(shop->GetNode()->GetComponent<engine::AlphaGroup>()->interactable);
    EXPECT_EQ(transitions, 2);
}

TEST_F(ScreenManagerTest, AnUnknownScreenLogsBothErrorsAndChangesNothing) {
    log->Clear();
    // A failed lookup must leave both the current id and the stack alone, or a later Back would
    // lead to the wrong screen.
    manager->Show("nowhere");
    EXPECT_EQ(log->Count(LogLevel::Error, "[ScreenTransitionController] No Screen exists with the id nowhere"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "[ScreenController] Could not find screen with the given screenId: nowhere"),
              1);
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(manager->backStack.empty());
}

TEST_F(ScreenManagerTest, TheBackButtonGoesBack) {
    manager->Show("shop");
    // No frame runs after Show, so the click arrives while the swipe is still at its start and
    // must work all the same.
    backButton->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(manager->CurrentScreenId(), "main");
}

// Adds one closable popup and its manager to the screens, so that a press has two possible takers.
class BackKeyTest : public ScreenManagerTest {
protected:
    Popup* popup = nullptr;

    void SetUp() override {
        // Must come first: it builds the screens and the manager that the popup sits on top of.
        ScreenManagerTest::SetUp();
        engine::Node* popupNode = MakeRect("popup")->GetNode();
        popup = popupNode->AddComponent<Popup>();
        popup->canAndroidBackClosePopup = true;
        popupNode->SetActive(false);
        auto* popups = scene.CreateNode("popup-manager")->AddComponent<PopupManager>();
        popups->popupInfos = {{"confirm", popup}};
        engine.RunFrame(0.0f);
    }

    // Sets the input flag and runs the frame that reads it. At 0.016 s no transition can finish,
    // so tests check ids and flags, not end positions.
    void PressBack() {
        engine.Input().backPressed = true;
        engine.RunFrame(0.016f);
    }
};

TEST_F(BackKeyTest, OnTheHomeScreenTheKeyQuitsUnlessAPopupTakesIt) {
    PopupManager::Instance()->Show("confirm");
    PressBack();
    EXPECT_FALSE(engine.QuitRequested()) << "the popup took the key";
    EXPECT_FALSE(popup->isShowing);
    PressBack();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 0);
}

TEST_F(BackKeyTest, ThePopupGetsTheKeyBeforeTheScreenBehindIt) {
    manager->Show("shop");
    popup->canAndroidBackClosePopup = false;
    PopupManager::Instance()->Show("confirm");
    // Three presses follow: the first is refused by the popup, the second closes it and the third
    // goes back to main. Home is not current when any of them arrives, so none may quit.
    PressBack();
    EXPECT_EQ(manager->CurrentScreenId(), "shop") << "a popup that refuses still uses up the key";
    EXPECT_TRUE(popup->isShowing);

    popup->canAndroidBackClosePopup = true;
    PressBack();
    EXPECT_FALSE(popup->isShowing);
    EXPECT_EQ(manager->CurrentScreenId(), "shop");
    PressBack();
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_FALSE(engine.QuitRequested());
}

// The game scene pauses instead of quitting: with a handler, a back press on the home screen that
// no popup takes calls it; one that a popup takes does not.
TEST_F(BackKeyTest, AHomeScreenHandlerReplacesQuitting) {
    int pauses = 0;
    // Adding a handler is enough to replace quitting, so the quit flag must still be false after
    // the press on the home screen.
    manager->OnBackAtHomeScreen.Add([&] { ++pauses; });
    PressBack();
    EXPECT_EQ(pauses, 1);
    PopupManager::Instance()->Show("confirm");
    PressBack();
    EXPECT_EQ(pauses, 1) << "the popup took the key";
    manager->Show("shop");
    PressBack();
    EXPECT_EQ(manager->CurrentScreenId(), "main") << "elsewhere the key still goes back";
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(engine.QuitRequested());
}

}  // namespace
