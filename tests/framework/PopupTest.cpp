// Popups and the popup manager: showing by id, the fade and the zoom, the close callback, the
// active list and the back-key hook.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "framework/UIAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementList.h"
#include "tests/framework/UiFixture.h"

namespace {

using engine::LogLevel;
using engine::Node;
using Quarrytone::AnimType;
using Quarrytone::Popup;
using Quarrytone::PopupClosed;
using Quarrytone::PopupData;
using Quarrytone::PopupManager;
using Quarrytone::PopupValue;

// Fills its title from the first input value, like the game's level-complete popup.
class TitlePopup : public Popup {
public:
    engine::Text* title = nullptr;
    // Counts the calls, so a test can check that initialization happens once per popup, before the
    // first Show.
    int initialized = 0;
    void Initialize() override { ++initialized; }
    void OnShowing(const PopupData& inData) override {
        // Missing or empty input leaves the title as it is. The first value must hold an int,
        // because std::get throws for any other alternative. For {7, 140, 1} the title becomes
        // "LEVEL 7".
        if (inData && !inData->empty()) title->SetText("LEVEL " + std::to_string(std::get<int>(inData->front())));
    }
};

// One entry per call of the close callback, so the vector's size tells how often it ran.
struct Closed {
    bool cancelled;
    PopupData outData;
};

// The fixture holds one fading and one zooming popup, both registered with a manager. Tests show
// them by id, step time with frames and read the close reports from closed.
class PopupTest : public testsupport::UiFixture {
protected:
    PopupManager* manager = nullptr;
    TitlePopup* fade = nullptr;
    TitlePopup* zoom = nullptr;
    std::vector<Closed> closed;

    // The root covers the full canvas and carries the popup. The panel below it holds the title
    // and is the part that the zoom scales.
    TitlePopup* MakePopup(const std::string& name, AnimType type) {
        engine::UIRect* root = MakeRect(name, {1080.0f, 1920.0f});
        auto* popup = root->GetNode()->AddComponent<TitlePopup>();
        engine::UIRect* panel = MakeRect(name + "-panel", {600.0f, 400.0f}, root->GetNode());
        popup->title = panel->GetNode()->AddComponent<engine::Text>();
        popup->animType = type;
        // Half a second is the base for the frame steps in the tests: 0.25 s is half of an
        // animation and 0.2 s is 0.4 of it.
        popup->animDuration = 0.5f;
        popup->animContainer = panel;
        popup->canAndroidBackClosePopup = true;
        // The node is switched off last, as a popup waits switched off until it is shown.
        root->GetNode()->SetActive(false);
        return popup;
    }

    void SetUp() override {
        scene.BeginBuild();  // creation steps wait for the configuration, as in a scene builder
        fade = MakePopup("level-complete", AnimType::Fade);
        zoom = MakePopup("settings", AnimType::Zoom);
        // A curve from 0 to 1 that bows upwards, so the zoom's scale is visibly the curve's value.
        zoom->animCurve = engine::Curve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
        manager = scene.CreateNode("popup-manager")->AddComponent<PopupManager>();
        // The ids differ from the node names ("level_complete" against "level-complete"), so a
        // lookup by node name would not find this popup.
        manager->popupInfos = {{"level_complete", fade}, {"settings", zoom}};
        scene.EndBuild();
        engine.RunFrame(0.0f);
    }

    // The callback captures the fixture and appends to closed, so it must not be called after the
    // fixture is gone.
    PopupClosed Recorder() {
        return PopupClosed([this](bool cancelled, const PopupData& out) { closed.push_back({cancelled, out}); });
    }
    // The popup's own opacity.
    static float Alpha(const Popup* p) {
        const auto* group = p->GetNode()->GetComponent<engine::AlphaGroup>();
        EXPECT_NE(group, nullptr) << "a popup keeps its alpha group";
        // EXPECT_NE does not stop the test, so the fallback avoids reading through a null pointer
        // after the failure is recorded.
        return group ? group->alpha : 1.0f;
    }
};

TEST_F(PopupTest, ShowingByIdTurnsTheNodeOnTransparentFillsThePanelAndFadesIn) {
    EXPECT_EQ(fade->initialized, 1);
    EXPECT_EQ(zoom->initialized, 1);
    manager->Show("level_complete", std::vector<PopupValue>{7, 140, 1}, Recorder());
    EXPECT_TRUE(fade->GetNode()->ActiveSelf());
    // No frame has run yet, so Show itself must set the opacity to 0. Otherwise the popup would be
    // drawn opaque before its fade begins.
    EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
    EXPECT_EQ(fade->title->GetText(), "LEVEL 7");
    EXPECT_TRUE(fade->isShowing);
    ASSERT_EQ(manager->activePopups.size(), 1u);
    engine.RunFrame(0.25f);
    // After 0.25 s of the 0.5 s animation a linear fade stands at 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(Alpha(fade), 0.5f) << "the fade is linear";
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
    EXPECT_TRUE(closed.empty());
}

TEST_F(PopupTest, HideCallsTheCallbackOnceBeforeFadingOutAndASecondHideDoesNothing) {
    manager->Show("level_complete", std::nullopt, Recorder());
    // Two frames of 0.25 s finish the fade in, so hiding starts from a fully shown popup.
    Frames(2, 0.25f);
    bool listedDuringCallback = false;
    // The observer is added beside the recorder and notes the list's size during the call, because
    // the popup has already left the list by the time Hide returns.
    fade->callback.Add([&](bool, const PopupData&) { listedDuringCallback = manager->activePopups.size() == 1; });
    fade->Hide(false);
    // The popup is still active and fading out here, so the guard against a second close cannot
    // rest on the node's active state.
    fade->Hide(false);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0].cancelled);
    EXPECT_FALSE(closed[0].outData.has_value());
    EXPECT_TRUE(listedDuringCallback) << "the callback runs while the popup is still listed";
    EXPECT_TRUE(manager->activePopups.empty());
    EXPECT_TRUE(fade->GetNode()->ActiveSelf()) << "on while it fades out";
    Frames(2, 0.25f);
    EXPECT_FALSE(fade->GetNode()->ActiveSelf());
}

TEST_F(PopupTest, HideWithActionReportsOneTextValue) {
    manager->Show("level_complete", std::nullopt, Recorder());
    // The action arrives as a single string value and counts as a regular close, not a cancelled
    // one.
    fade->HideWithAction("menu");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0].cancelled);
    ASSERT_TRUE(closed[0].outData.has_value());
    EXPECT_EQ(*closed[0].outData, std::vector<PopupValue>{PopupValue{std::string("menu")}});
}

TEST_F(PopupTest, ShowingAShowingPopupReplacesItsCallbackAndListsItOnce) {
    int firstCalls = 0;
    manager->Show("level_complete", std::nullopt, PopupClosed([&](bool, const PopupData&) { ++firstCalls; }));
    // The marker text would turn into "LEVEL 9" if the second Show ran OnShowing again.
    fade->title->SetText("kept");
    manager->Show("level_complete", std::vector<PopupValue>{9}, Recorder());
    EXPECT_EQ(manager->activePopups.size(), 1u);
    EXPECT_EQ(fade->title->GetText(), "kept") << "OnShowing is not called again";
    fade->Hide(false);
    // The replaced callback is dropped without being told of a close. Only the latest caller hears
    // of it.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_TRUE(manager->activePopups.empty()) << "one hide takes it off the list";
    EXPECT_FALSE(manager->CloseActivePopup()) << "the back key goes on to the screens";
}

TEST_F(PopupTest, APopupHiddenWithoutLeavingTheListNoLongerTakesTheBackKey) {
    manager->Show("settings");
    zoom->isShowing = false;  // as a subclass whose OnHiding forgets to tell the manager
    // The manager must drop an entry that is no longer showing and answer false. Otherwise the
    // stale entry would swallow back keys meant for the screens.
    EXPECT_FALSE(manager->CloseActivePopup());
    EXPECT_TRUE(manager->activePopups.empty());
}

TEST_F(PopupTest, TheBackKeyHookClosesTheTopPopupOnlyWhenItAllowsIt) {
    EXPECT_FALSE(manager->CloseActivePopup()) << "nothing shown";

    manager->Show("level_complete", std::nullopt, Recorder());
    // Settings is shown last and so is on top. The first back key closes it and the second closes
    // the level popup.
    manager->Show("settings");
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_FALSE(zoom->isShowing) << "the one shown last goes first";
    EXPECT_TRUE(fade->isShowing);
    EXPECT_TRUE(manager->CloseActivePopup());
    ASSERT_EQ(closed.size(), 1u);
    // A close by the back key is reported as cancelled and without data, unlike Hide(false).
    EXPECT_TRUE(closed[0].cancelled);
    EXPECT_FALSE(closed[0].outData.has_value());

    zoom->canAndroidBackClosePopup = false;
    manager->Show("settings");
    // True means that the key was consumed, not that a popup closed. A refusing popup therefore
    // still keeps the key from what lies below.
    EXPECT_TRUE(manager->CloseActivePopup()) << "the key is used up";
    EXPECT_TRUE(zoom->isShowing) << "but the popup stays";
}

TEST_F(PopupTest, AZoomStartsInvisibleAndScalesThePanelAlongTheCurve) {
    manager->Show("settings");
    Node* panel = zoom->animContainer->GetNode();
    EXPECT_FLOAT_EQ(Alpha(zoom), 0.0f);
    // The curve's value at time 0 is 0, so the panel starts with no size even before the first
    // frame.
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.0f);
    engine.RunFrame(0.2f);
    // One frame of 0.2 s out of 0.5 s is progress 0.4, so the scale must be the curve's value at
    // 0.4.
    const float expected = zoom->animCurve.Evaluate(0.4f);
    EXPECT_GT(expected, 0.4f) << "the curve is not a straight line";
    EXPECT_NEAR(panel->LocalScale().x, expected, 1e-5f);
    EXPECT_NEAR(panel->LocalScale().y, expected, 1e-5f);
    // Alpha follows its own cubic ease-out instead of the curve: 1 - (1 - 0.4)^3 = 1 - 0.216 =
    // 0.784.
    EXPECT_NEAR(Alpha(zoom), 1.0f - 0.6f * 0.6f * 0.6f, 1e-5f) << "alpha eases out";
    // The total is now 0.6 s, past the end of the animation, so the scale must rest at 1 and not
    // overshoot.
    Frames(2, 0.2f);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->LocalScale().y, 1.0f);
}

TEST_F(PopupTest, ShowingAgainWhileItFadesOutKeepsThePopupOn) {
    manager->Show("level_complete");
    Frames(2, 0.25f);
    fade->Hide(false);
    // The fade out is now half done, and its end would switch the node off.
    engine.RunFrame(0.25f);
    manager->Show("level_complete");
    // One second outlasts both the rest of the old fade out and the new fade in. An old fade left
    // running would have switched the node off by then.
    Frames(4, 0.25f);
    EXPECT_TRUE(fade->GetNode()->ActiveSelf());
    EXPECT_TRUE(fade->isShowing);
}

// From Show until its node goes off a popup stops the pointer rays meant for what lies below it,
// in the fade and the zoom, in and out, whatever alpha group its root starts with; its own button
// works while it shows and stops at Hide.
TEST_F(PopupTest, APopupBlocksThePointerFromShowUntilItIsGoneAndItsButtonsStopAtHide) {
    struct Case {
        const char* root;
        std::function<void(Node*)> prepare;
    };
    // Three starting states for the popup's root: no group, a group whose flags are the opposite
    // of what a shown popup needs, and a group that comes from a tween lasting 5 s, far longer
    // than the popup's own animation.
    const Case roots[] = {
        {"no alpha group", [](Node*) {}},
        {"a group that lets rays through",
         [](Node* n) {
             auto* g = n->AddComponent<engine::AlphaGroup>();
             g->blocksPointerRays = false;
             g->interactable = false;
         }},
        {"a group a running tween added",
         [](Node* n) { Quarrytone::UIAnimation::Alpha(n, 1.0f, 1.0f, 5.0f)->Play(); }},
    };
    const engine::Vec2 screen{1080.0f, 1920.0f};
    const engine::Vec2 centre = 0.5f * screen;
    engine::Canvas* canvas = canvasNode->GetComponent<engine::Canvas>();
    for (const AnimType type : {AnimType::Fade, AnimType::Zoom}) {
        for (const Case& c : roots) {
            SCOPED_TRACE(std::string(type == AnimType::Zoom ? "zoom, " : "fade, ") + c.root);
            // A button below the popup, then the popup over the whole screen with a button of its own.
            engine::UIRect* below = MakeRect("below", {400.0f, 400.0f});
            // The image gives the node something to hit, so it can stand for the screen content
            // that a popup has to shield.
            below->GetNode()->AddComponent<engine::Image>();
            TitlePopup* popup = MakePopup("popup", type);
            popup->GetNode()->AddComponent<engine::Image>();
            auto* own = popup->animContainer->GetNode()->AddComponent<engine::Button>();
            popup->GetNode()->AddComponent<engine::Button>();  // the shade: takes taps, does nothing
            // The state is prepared before the first Show, so the popup has to cope with whatever
            // group it finds.
            c.prepare(popup->GetNode());
            manager->popupInfos = {{"probe", popup}};
            engine.RunFrame(0.0f);

            engine::UIElementList list;
            // The element list is rebuilt on each call because nodes switch on and off between
            // checks. A negative index means that nothing was hit and becomes null.
            auto hit = [&]() -> Node* {
                list.Build({canvas}, screen);
                const int i = list.HitTest(centre);
                return i < 0 ? nullptr : list.Elements()[static_cast<std::size_t>(i)].node;
            };
            // With the popup still off the pointer reaches the lower button, which proves that
            // later misses are caused by the popup.
            ASSERT_EQ(hit(), below->GetNode());

            manager->Show("probe");
            // The hit lands on the popup, and the popup's own group (it outlives every tween) blocks.
            const auto blocks = [&] {
                // Both the root and the panel count as the popup, since the centre of the screen
                // lies over the panel as well.
                const Node* n = hit();
                const auto* group = popup->GetNode()->GetComponent<engine::AlphaGroup>();
                return (n == popup->GetNode() || n == popup->animContainer->GetNode()) && group &&
                       group->blocksPointerRays;
            };
            for (int frame = 0; frame < 8; ++frame) {  // in and steady: 0.5 s of animation
                EXPECT_TRUE(blocks()) << "frame " << frame;
                engine.RunFrame(0.1f);
            }
            EXPECT_TRUE(own->IsInteractable());
            popup->Hide(false);
            // Interaction stops at once in Hide while the rays stay blocked. A tap during the fade
            // out thus neither triggers the popup again nor falls through to what lies below.
            EXPECT_FALSE(own->IsInteractable()) << "its buttons do nothing while it hides";
            int framesOn = 0;
            // The limit of 20 frames, or 2 s, ends the loop if the popup never switches off, and
            // the check after it then fails.
            while (popup->GetNode()->ActiveSelf() && framesOn < 20) {
                EXPECT_TRUE(blocks()) << "fading out, frame " << framesOn;
                engine.RunFrame(0.1f);
                ++framesOn;
            }
            EXPECT_FALSE(popup->GetNode()->ActiveSelf());
            EXPECT_EQ(hit(), below->GetNode()) << "gone, it lets the pointer through again";

            manager->Show("probe");  // shown again, its button works again
            EXPECT_TRUE(own->IsInteractable());
            EXPECT_TRUE(blocks());
            // Both nodes are destroyed and a frame is run, so the next case's hit tests do not
            // meet leftovers of this one.
            below->GetNode()->Destroy();
            popup->GetNode()->Destroy();
            engine.RunFrame(0.0f);
        }
    }
}

// With stopsGameTime game time stands still exactly while a popup is listed; the popups' own
// fades run on real time meanwhile. Without it (the menu) nothing stops.
TEST_F(PopupTest, GameTimeStandsStillWhileAPopupIsListedWhenTheManagerStopsIt) {
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "stopsGameTime" : "without");
        manager->stopsGameTime = stops;
        manager->Show("level_complete");
        manager->Show("settings");
        // This frame applies the stop. The fade still reaches 0.25 / 0.5 = 0.5, which it could not
        // do on game time when that stands still.
        engine.RunFrame(0.25f);
        EXPECT_EQ(engine.Time().GameTimeStopped(), stops);
        EXPECT_NEAR(Alpha(fade), 0.5f, 1e-4f) << "the fade runs on real time";
        // Hiding one of two listed popups must not restart game time, because the stop depends on
        // whether any popup remains listed.
        zoom->Hide(true);
        engine.RunFrame(0.25f);
        EXPECT_EQ(engine.Time().GameTimeStopped(), stops) << "one popup is still listed";
        EXPECT_TRUE(manager->CloseActivePopup());
        engine.RunFrame(0.25f);
        EXPECT_FALSE(engine.Time().GameTimeStopped()) << "runs again from the frame after the last hide";
        // One second lets both fade outs finish before the next round shows the same popups again.
        Frames(4, 0.25f);
    }
}

TEST_F(PopupTest, AnUnknownIdIsLoggedAndNothingHappens) {
    engine::LogCapture log;
    manager->Show("no_such_popup", std::nullopt, Recorder());
    EXPECT_EQ(log.Count(LogLevel::Error, "[PopupController] Popup with id no_such_popup does not exist"), 1);
    EXPECT_TRUE(manager->activePopups.empty());
    EXPECT_EQ(manager->GetPopupById("Settings"), nullptr) << "ids compare exactly";
    Frames(2, 0.25f);
    // The callback is not called for an unknown id, even after some frames, so a caller cannot
    // count on a close report for every Show.
    EXPECT_TRUE(closed.empty());
}

}  // namespace
