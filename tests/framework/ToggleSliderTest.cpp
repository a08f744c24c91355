// The UI base component's properties and effects, and the toggle slider: reports, the slide, the
// look that follows the handle, taps, drags with and without handleFollowsMouse, and input while
// its alpha groups are not interactable.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ToggleSlider.h"
#include "framework/ToggleSliderHandle.h"
#include "framework/UIAnimation.h"
#include "framework/UIComponentBase.h"
#include "platform/core/AlphaGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/framework/UiFixture.h"

namespace {

using engine::Node;
using engine::Rgba;
using engine::Vec2;
using Quarrytone::ToggleSlider;
using Quarrytone::UIComponentBase;

class Effects : public UIComponentBase {};

class UIComponentBaseTest : public testsupport::UiFixture {};

TEST_F(UIComponentBaseTest, RectIsLookedUpEachTimeAndTheAlphaGroupIsAddedOnceAndCached) {
    Node* node = scene.CreateNode("panel", canvasNode);
    auto* base = node->AddComponent<Effects>();
    EXPECT_EQ(base->RectT(), nullptr);
    auto* rect = node->AddComponent<engine::UIRect>();
    EXPECT_EQ(base->RectT(), rect);
    engine::AlphaGroup* group = base->CG();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->blocksPointerRays) << "an added group keeps its defaults";
    EXPECT_EQ(base->CG(), group);
    EXPECT_EQ(node->GetComponents<engine::AlphaGroup>().size(), 1u);
}

// Samples the z angle at the end of each leg; -10 reads back as 350 from the Euler helpers.
float SignedZ(const Node* node) {
    const float z = node->LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST_F(UIComponentBaseTest, TwistTurnsThroughEachLegAndBackToZero) {
    engine::UIRect* rect = MakeRect("badge");
    auto* base = rect->GetNode()->AddComponent<Effects>();
    base->Twist(2, 10.0f, 0.25f);
    std::vector<float> legs;
    for (int i = 0; i < 4; ++i) {
        engine.RunFrame(0.25f);
        legs.push_back(SignedZ(rect->GetNode()));
    }
    EXPECT_EQ(legs.size(), 4u);
    EXPECT_NEAR(legs[0], -10.0f, 1e-3f);
    EXPECT_NEAR(legs[1], 10.0f, 1e-3f);
    EXPECT_NEAR(legs[2], -10.0f, 1e-3f);
    EXPECT_NEAR(legs[3], 0.0f, 1e-3f);
    EXPECT_FALSE(base->twistRoutine) << "cleared when the routine ends";
}

TEST_F(UIComponentBaseTest, PulseScalesUpAndBackInHalvesOfTheDuration) {
    engine::UIRect* rect = MakeRect("badge");
    auto* base = rect->GetNode()->AddComponent<Effects>();
    base->Pulse({1.0f, 1.0f}, 1, 1.2f, 0.5f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(rect->GetNode()->LocalScale().x, 1.2f, 1e-5f);
    EXPECT_NEAR(rect->GetNode()->LocalScale().y, 1.2f, 1e-5f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(rect->GetNode()->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rect->GetNode()->LocalScale().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rect->GetNode()->LocalScale().z, 1.0f);
}

TEST_F(UIComponentBaseTest, ShakeSwingsAroundTheOriginAndARestartGoesOnFromTheCurrentPosition) {
    engine::UIRect* rect = MakeRect("field");
    auto* base = rect->GetNode()->AddComponent<Effects>();
    base->Shake(0.0f, 3, 5.0f, 0.25f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(rect->anchoredPosition.x, -5.0f, 1e-4f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(rect->anchoredPosition.x, 5.0f, 1e-4f);
    engine.RunFrame(0.125f);  // half way back to -5
    const float mid = rect->anchoredPosition.x;
    EXPECT_GT(mid, -5.0f);
    EXPECT_LT(mid, 5.0f);

    base->Shake(0.0f, 1, 5.0f, 0.25f);  // the first routine stops; the new one starts from mid
    engine.RunFrame(0.125f);
    const float between = rect->anchoredPosition.x;
    EXPECT_LT(between, mid);
    EXPECT_GT(between, -5.0f);
    Frames(4, 0.25f);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 1e-4f) << "ends back on the origin";
    EXPECT_FALSE(base->shakeRoutine);
}

// A slider 200 wide at the middle of the canvas, its handle, handle image and two labels.
class ToggleSliderTest : public testsupport::UiFixture {
protected:
    ToggleSlider* slider = nullptr;
    engine::UIRect* area = nullptr;
    engine::UIRect* handle = nullptr;
    engine::Image* handleImage = nullptr;
    engine::Text* onLabel = nullptr;
    engine::Text* offLabel = nullptr;
    std::vector<bool> reports;

    const Rgba onColor{0.0f, 1.0f, 0.0f, 1.0f};
    const Rgba offColor{1.0f, 0.0f, 0.0f, 1.0f};

    void SetUp() override {
        area = MakeRect("toggle", {200.0f, 80.0f});
        slider = area->GetNode()->AddComponent<ToggleSlider>();
    }

    void Build(bool defaultIsOn, float animSpeed, bool followsMouse) {
        handle = MakeRect("handle", {80.0f, 80.0f}, area->GetNode());
        handle->GetNode()->AddComponent<Quarrytone::ToggleSliderHandle>();
        handleImage = handle->GetNode()->AddComponent<engine::Image>();
        onLabel = MakeRect("on", {80.0f, 40.0f}, area->GetNode())->GetNode()->AddComponent<engine::Text>();
        offLabel = MakeRect("off", {80.0f, 40.0f}, area->GetNode())->GetNode()->AddComponent<engine::Text>();
        slider->defaultIsOn = defaultIsOn;
        slider->handle = handle;
        slider->handleSlideArea = area;
        slider->handleAnimSpeed = animSpeed;
        slider->handleFollowsMouse = followsMouse;
        slider->handleColorVisual = handleImage;
        slider->handleOnColor = onColor;
        slider->handleOffColor = offColor;
        slider->onText = onLabel;
        slider->offText = offLabel;
        slider->OnValueChanged.Add([this](bool on) { reports.push_back(on); });
        engine.RunFrame(0.0f);  // start step
    }

    // The screen pixel over a point of the track, offset from its centre in canvas units.
    Vec2 ScreenPointAt(float localX) const {
        const float scale = canvasNode->GetComponent<engine::Canvas>()->CurrentScaleFactor();
        const Vec2 centre{engine.Screen().width * 0.5f, engine.Screen().height * 0.5f};
        return centre + Vec2{localX * scale, 0.0f};
    }
    engine::PointerEvent At(float localX) const { return engine::PointerEvent{.position = ScreenPointAt(localX)}; }
};

TEST_F(ToggleSliderTest, TheStartStepReportsTheDefaultOnceAndPlacesTheHandle) {
    Build(true, 0.25f, false);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(slider->IsOn());
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, 100.0f);
    EXPECT_EQ(handleImage->color, onColor);
    EXPECT_FLOAT_EQ(onLabel->color.a, 1.0f);
    EXPECT_FLOAT_EQ(offLabel->color.a, 0.0f);
}

TEST_F(ToggleSliderTest, SetToggleReportsEveryCallAndWithoutAnimationJumpsAtOnce) {
    Build(false, 0.0f, false);
    slider->SetToggle(false, false);
    EXPECT_EQ(reports, (std::vector<bool>{false, false})) << "reported though nothing changed";
    slider->Toggle();  // animated, but handleAnimSpeed 0 places it in the same call
    EXPECT_EQ(reports.back(), true);
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, 100.0f);
    EXPECT_EQ(handleImage->color, onColor);
    EXPECT_EQ(Quarrytone::UIAnimation::GetAnimation(handle->GetNode(), Quarrytone::UIAnimation::Type::PositionX),
              nullptr);

    slider->SetIsOn(false);  // the bare property: no report, no move
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, 100.0f);
}

TEST_F(ToggleSliderTest, AnAnimatedToggleSlidesWithEaseOutWhileTheLookFollowsTheHandle) {
    Build(false, 0.25f, false);
    slider->Toggle();
    EXPECT_TRUE(slider->IsOn()) << "the value changes before the slide";
    EXPECT_EQ(reports.back(), true);
    EXPECT_TRUE(slider->isHandleAnimating);
    engine.RunFrame(0.125f);
    // EaseOut at half time: 0.875 of the way from -100 to +100.
    EXPECT_NEAR(handle->anchoredPosition.x, 75.0f, 1e-3f);
    engine.RunFrame(0.0f);  // the slider's own step reads the handle after the tween moved it
    const float t = (75.0f + 100.0f) / 200.0f;
    EXPECT_NEAR(handleImage->color.g, t, 1e-3f);
    EXPECT_NEAR(onLabel->color.a, t, 1e-3f);
    EXPECT_NEAR(offLabel->color.a, 1.0f - t, 1e-3f);
    engine.RunFrame(0.125f);
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, 100.0f);
    EXPECT_FALSE(slider->isHandleAnimating);
    EXPECT_EQ(handleImage->color, onColor);
    EXPECT_FLOAT_EQ(onLabel->color.a, 1.0f);
    EXPECT_FLOAT_EQ(offLabel->color.a, 0.0f);
}

TEST_F(ToggleSliderTest, SetUIHalfWayMixesTheColoursAndHalvesBothLabels) {
    Build(false, 0.0f, false);
    slider->SetUI(0.5f);
    EXPECT_EQ(handleImage->color, (Rgba{0.5f, 0.5f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(onLabel->color.a, 0.5f);
    EXPECT_FLOAT_EQ(offLabel->color.a, 0.5f);
    slider->SetUI(3.0f);
    EXPECT_EQ(handleImage->color, onColor) << "t is clamped";
}

TEST_F(ToggleSliderTest, WithoutFollowingThePointerADragOntoTheOtherHalfSwitchesAtOnce) {
    Build(false, 0.0f, false);
    reports.clear();
    slider->OnPointerDown(At(-60.0f));  // the half of the current value: nothing
    slider->OnDrag(At(0.0f));           // the middle counts as off
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, -100.0f);
    slider->OnDrag(At(40.0f));
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(slider->isHandleMoving);
    slider->OnPointerUp(At(40.0f));
    EXPECT_EQ(reports.size(), 1u) << "releasing on the same half does nothing more";
    EXPECT_FALSE(slider->isHandleMoving);
}

TEST_F(ToggleSliderTest, FollowingThePointerTheReleaseHalfDecidesAndTheHandleSlidesOnFromThere) {
    Build(false, 0.25f, true);
    reports.clear();
    slider->OnPointerDown(At(-100.0f));
    slider->OnDrag(At(-300.0f));
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, -100.0f) << "clamped to the track";
    slider->OnDrag(At(10.0f));
    EXPECT_NEAR(handle->anchoredPosition.x, 10.0f, 1e-3f);
    EXPECT_TRUE(reports.empty()) << "no switch while dragging";
    slider->OnPointerUp(At(10.0f));
    EXPECT_EQ(reports, std::vector<bool>{true});
    engine.RunFrame(0.125f);
    // From the release point: 10 + (100 - 10) * 0.875.
    EXPECT_NEAR(handle->anchoredPosition.x, 88.75f, 1e-2f);
    engine.RunFrame(0.125f);
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, 100.0f);
}

// A press and release with no drag between flips the switch wherever it lands: either end, either
// half, the middle, the handle itself; with or without handleFollowsMouse.
TEST_F(ToggleSliderTest, ATapAnywhereOnTheSwitchFlipsIt) {
    Build(false, 0.0f, false);
    for (const bool follows : {false, true}) {
        slider->handleFollowsMouse = follows;
        for (const float x : {-100.0f, -60.0f, 0.0f, 60.0f, 100.0f}) {
            SCOPED_TRACE(std::string(follows ? "following the pointer, " : "") + "at " + std::to_string(x));
            const bool before = slider->IsOn();
            reports.clear();
            slider->OnPointerDown(At(x));
            EXPECT_TRUE(reports.empty()) << "nothing at the press";
            slider->OnPointerUp(At(x));
            EXPECT_EQ(reports, std::vector<bool>{!before});
            EXPECT_FLOAT_EQ(handle->anchoredPosition.x, before ? -100.0f : 100.0f);
        }
    }
}

TEST_F(ToggleSliderTest, ADragIsNoTapAndFlipsOnlyWhenItReachesTheOtherHalf) {
    Build(false, 0.0f, false);
    reports.clear();
    slider->OnPointerDown(At(-90.0f));  // a drag that stays on the off half
    slider->OnDrag(At(-30.0f));
    slider->OnPointerUp(At(-30.0f));
    EXPECT_TRUE(reports.empty());

    slider->OnPointerDown(At(-90.0f));  // across and back: on, then off, each once
    slider->OnDrag(At(50.0f));
    slider->OnDrag(At(-50.0f));
    slider->OnPointerUp(At(-50.0f));
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    // A drag begun on the handle is taken by its ToggleSliderHandle: the press the slider then sees
    // end is no tap.
    reports.clear();
    slider->OnPointerDown(At(-100.0f));
    handle->GetNode()->GetComponent<Quarrytone::ToggleSliderHandle>()->OnBeginDrag(At(-80.0f));
    slider->OnPointerUp(At(-80.0f));
    EXPECT_TRUE(reports.empty());
}

// Like a button, the switch obeys its alpha groups: not interactable, a tap does nothing; a press
// or drag that began while it was interactable ends harmlessly, the handle back on its side.
TEST_F(ToggleSliderTest, ASwitchThatIsNotInteractableTakesNoInputAndEndsAPressInProgress) {
    Build(false, 0.25f, true);
    auto* group = canvasNode->AddComponent<engine::AlphaGroup>();
    reports.clear();
    group->interactable = false;
    slider->OnPointerDown(At(60.0f));
    slider->OnPointerUp(At(60.0f));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(slider->isHandleMoving);

    group->interactable = true;
    slider->OnPointerDown(At(-100.0f));
    slider->OnDrag(At(40.0f));
    EXPECT_NEAR(handle->anchoredPosition.x, 40.0f, 1e-3f);
    group->interactable = false;  // its popup starts hiding mid-drag
    slider->OnDrag(At(90.0f));
    slider->OnPointerUp(At(90.0f));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(slider->IsOn());
    EXPECT_FLOAT_EQ(handle->anchoredPosition.x, -100.0f);
    EXPECT_EQ(handleImage->color, offColor);
    EXPECT_FALSE(slider->isHandleMoving);
}

}  // namespace
