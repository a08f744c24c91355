// The game's screens: a shown popup covers every HUD element of its scene whatever was built
// first, so a tap on the gear's spot under the level-complete popup does not open the settings
// (taps routed through hit testing); and the HUD's safe-area insets move the whole HUD but the
// "+n" labels' layer.

#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIElementList.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"
#include "screens/GameHud.h"
#include "screens/LevelCompletePopup.h"
#include "screens/Palette.h"
#include "screens/UiWidgets.h"
#include "tests/screens/AppRun.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::Tumblewick::GameHud;
using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::Palette;
using Quarrytone::Tumblewick::UiLayer;
using Quarrytone::Tumblewick::UiWidgets;

TEST(GameScreensTest, ATapOnTheGearsSpotUnderTheLevelCompletePopupDoesNotOpenTheSettings) {
    engine::LogCapture quiet;
    testsupport::TempDir dir;
    testsupport::AppRun run(dir.Path());
    run.Tap("start-button");
    run.Frames(2);
    ASSERT_TRUE(GameManager::Exists());
    const engine::Vec2 gear = run.ScreenCentre("settings-button");

    GameManager::Instance()->ActiveLevelCompleted();
    run.Frames(30);  // the popup is fully open
    auto* levelComplete = run.Find("level-complete-popup")->GetComponent<Quarrytone::Tumblewick::LevelCompletePopup>();
    ASSERT_TRUE(levelComplete->isShowing);
    run.Tap(gear);
    run.Frames(30);
    EXPECT_FALSE(run.Settings()->isShowing);
    EXPECT_TRUE(levelComplete->isShowing);

    // Once the popup is closed and gone, the same tap opens the settings.
    run.Tap("continue-button");
    run.Frames(30);
    ASSERT_FALSE(levelComplete->GetNode()->ActiveSelf());
    run.Tap(gear);
    EXPECT_TRUE(run.Settings()->isShowing);
}

// A phone's cut-out, as the platform reports it in pixels: the menu's corner button and every
// control of the HUD move in by exactly that much on the screen (540 x 960, half a canvas unit per
// pixel), and a tap finds the pause button where it went. Without a cut-out they are back.
TEST(GameScreensTest, TheMenusCornerButtonAndTheHudKeepClearOfADisplayCutOut) {
    engine::LogCapture quiet;
    testsupport::TempDir dir;
    testsupport::AppRun run(dir.Path());
    const engine::ScreenInsets cutout{.left = 20, .top = 90, .right = 40, .bottom = 60};
    auto shiftOf = [&](const char* name) {
        run.SetCutout({});
        run.Frames(1);
        const engine::Vec2 before = run.ScreenCentre(name);
        run.SetCutout(cutout);
        run.Frames(1);
        return run.ScreenCentre(name) - before;
    };
    auto expectShift = [](engine::Vec2 shift, engine::Vec2 expected, const char* name) {
        EXPECT_NEAR(shift.x, expected.x, 0.01f) << name;
        EXPECT_NEAR(shift.y, expected.y, 0.01f) << name;  // screen y points up
    };
    expectShift(shiftOf("help-button"), {-40.0f, -90.0f}, "help-button");  // top right

    run.Tap("start-button");
    run.Frames(2);
    ASSERT_TRUE(GameManager::Exists());
    const struct {
        const char* name;
        engine::Vec2 shift;
    } hud[] = {
        {"pause-button", {20.0f, 60.0f}},                   // bottom left
        {"settings-button", {-40.0f, 60.0f}},               // bottom right
        {"level-number-text", {0.5f * (20.0f - 40.0f), -90.0f}},  // top centre
    };
    for (const auto& element : hud) expectShift(shiftOf(element.name), element.shift, element.name);

    run.Tap(run.ScreenCentre("pause-button"));
    run.Frames(30);
    EXPECT_TRUE(run.Find("pause-popup")->ActiveSelf()) << "the pause button answers where it is now";
}

class UiLayerTest : public testsupport::ScreensFixture {};

// The popup canvas is created before the screens' canvas here, the other way round from the
// scenes: the popup still draws over the button and takes the tap on it.
TEST_F(UiLayerTest, APopupCoversTheScreensWhateverWasCreatedFirst) {
    const Palette palette;
    const UiWidgets ui(scene, palette);
    engine::Node* popupLayer = ui.Canvas("popups", UiLayer::Popups);
    engine::Node* popup = ui.PopupRoot("popup", popupLayer);
    engine::Node* screens = ui.Canvas("screens", UiLayer::Screens);
    engine::Button* button = ui.TextButton("button", screens, {.size = {400.0f, 200.0f}}, "PLAY", 64.0f);

    const engine::Vec2 screenSize(540.0f, 960.0f);
    const engine::Vec2 centre = 0.5f * screenSize;
    engine::UIElementList list;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "popup shown" : "popup hidden");
        popup->SetActive(shown);
        list.Build({popupLayer->GetComponent<engine::Canvas>(), screens->GetComponent<engine::Canvas>()}, screenSize);
        const int hit = list.HitTest(centre);
        ASSERT_GE(hit, 0);
        EXPECT_EQ(list.Elements()[static_cast<std::size_t>(hit)].node, shown ? popup : button->GetNode());
        EXPECT_EQ(list.Elements().back().node, shown ? popup : button->GetNode()->Children().front()) << "drawn last";
    }
}

class GameHudTest : public testsupport::ScreensFixture {};

TEST_F(GameHudTest, SafeAreaInsetsMoveEveryHudElementButTheScoreLabelsLayer) {
    const Palette palette;
    const UiWidgets ui(scene, palette);
    engine::Node* templates = scene.CreateNode("templates");
    templates->SetActive(false);
    const GameHud hud = GameHud::Build(ui, ui.Canvas("hud", UiLayer::Screens), templates);
    auto corners = [](const engine::Ref<engine::UIRect>& rect) { return engine::UIGeometry::CanvasCorners(*rect.Get()); };
    engine::Ref<engine::UIRect> gear = hud.settingsButton->GetNode()->GetComponent<engine::UIRect>();
    const auto barBefore = corners(hud.topBar);
    const auto gearBefore = corners(gear);
    const auto labelsBefore = corners(hud.floatingLabels);

    hud.SetSafeAreaInsets({.left = 20.0f, .top = 90.0f, .right = 40.0f, .bottom = 60.0f});
    // The bar hangs from the top centre: down by the top inset, across by half the difference of
    // the side insets. The gear sits at the bottom-right corner: left by the right inset, up by
    // the bottom one.
    const engine::Vec2 barShift = corners(hud.topBar)[1] - barBefore[1];
    EXPECT_NEAR(barShift.x, 0.5f * (20.0f - 40.0f), 1e-3f);
    EXPECT_NEAR(barShift.y, -90.0f, 1e-3f);
    const engine::Vec2 gearShift = corners(gear)[3] - gearBefore[3];
    EXPECT_NEAR(gearShift.x, -40.0f, 1e-3f);
    EXPECT_NEAR(gearShift.y, 60.0f, 1e-3f);
    EXPECT_EQ(corners(hud.floatingLabels), labelsBefore);

    hud.SetSafeAreaInsets({});
    EXPECT_EQ(corners(hud.topBar), barBefore);
}

}  // namespace
