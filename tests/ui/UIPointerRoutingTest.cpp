// Pointer routing in headless scenes with scripted pointer input: taps, clicks, drags, and the
// alpha groups that decide what takes the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AlphaGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIPointerRouter.h"
#include "tests/ui/UITestScene.h"

using engine::Vec2;

namespace {

// Records every event it receives as a word.
class Recorder : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    std::vector<std::string> events;
    Vec2 lastPosition{0.0f};
    void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }
    void OnBeginDrag(const engine::PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const engine::PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const engine::PointerEvent& e) override { Note("end", e); }

private:
    void Note(const char* word, const engine::PointerEvent& e) {
        events.emplace_back(word);
        lastPosition = e.position;
    }
};

// Screen 540 x 960, canvas 1080 x 1920: the canvas centre is the screen point (270, 480).
class RoutingTest : public ::testing::Test {
protected:
    RoutingTest() {
        buttonNode = scene.AddImage("button", {0, 0}, {400, 200});  // screen x 170..370, y 430..530
        button = buttonNode->AddComponent<engine::Button>();
        button->AddOnClick([this] { ++clicks; });
    }
    uitest::UITestScene scene;
    engine::Node* buttonNode = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(RoutingTest, FullTapOnAButtonClicksOnce) {
    scene.Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    scene.Tap({100, 100});  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    engine::Node* other = scene.AddImage("other", {0, 400}, {400, 200});  // screen y 630..730
    int otherClicks = 0;
    other->AddComponent<engine::Button>()->AddOnClick([&] { ++otherClicks; });

    scene.Gesture({270, 480}, {{270, 680}});  // press here, release on the other button
    scene.Gesture({270, 680}, {{270, 480}});  // and the other way round
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);

    scene.Gesture({200, 480}, {{350, 500}});  // moved, but released on the same button
    EXPECT_EQ(clicks, 1);
}

// The floating score labels wait in an alpha-group pool: idle copies stay switched on, with
// alpha 0 and rays let through. One lying over the button must not take the tap.
TEST_F(RoutingTest, InvisiblePooledLabelDoesNotSwallowATap) {
    engine::Text* label = scene.AddLabel("score-label", "+3", {0, 0});
    auto* group = label->GetNode()->AddComponent<engine::AlphaGroup>();
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksPointerRays = false;
    scene.Tap({270, 480});
    EXPECT_EQ(clicks, 1);

    // Taken from the pool (alpha 1, blocking rays): now the label is on top and takes the tap.
    group->alpha = 1.0f;
    group->interactable = true;
    group->blocksPointerRays = true;
    scene.Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, RaysPassElementsThatAreNotTargetsOrWhoseGroupsLetThemThrough) {
    struct Case {
        const char* what;
        bool raycastTarget;
        bool groupOnParent;  // the group sits on a parent node of the covering image
        bool blocks;
        int expectedClicks;
    };
    const Case cases[] = {
        {"not a raycast target", false, false, true, 1},
        {"group on its parent lets rays through", true, true, false, 1},
        {"blocking cover", true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        engine::Node* holder = scene.AddRect("holder", {0, 0}, {1080, 1920});
        engine::Node* cover = scene.AddImage("cover", {0, 0}, {600, 600}, holder);
        cover->GetComponent<engine::Image>()->raycastTarget = c.raycastTarget;
        auto* group = (c.groupOnParent ? holder : cover)->AddComponent<engine::AlphaGroup>();
        group->blocksPointerRays = c.blocks;
        scene.Tap({270, 480});
        EXPECT_EQ(clicks, c.expectedClicks);
        holder->Destroy();
        scene.Frame();
    }
}

TEST_F(RoutingTest, NonInteractableGroupStopsTheClick) {
    engine::Node* panel = scene.AddRect("panel", {0, 0}, {1080, 1920});
    buttonNode->SetParent(panel, false);
    auto* group = panel->AddComponent<engine::AlphaGroup>();
    group->interactable = false;
    scene.Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    button->interactable = false;
    scene.Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    scene.Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, LaterSiblingAndHigherSortingOrderDrawOnTop) {
    engine::Node* cover = scene.AddImage("cover", {0, 0}, {600, 600});  // drawn after the button
    int coverClicks = 0;
    cover->AddComponent<engine::Button>()->AddOnClick([&] { ++coverClicks; });
    scene.Tap({270, 480});
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0);

    // A second canvas, later in the hierarchy but sorted below the first one, then above it.
    engine::Node* other = scene.Engine().GetScene().CreateNode("other-canvas");
    auto* otherCanvas = other->AddComponent<engine::Canvas>();
    otherCanvas->sortingOrder = -1;
    engine::Node* otherImage = scene.AddImage("other-image", {0, 0}, {600, 600}, other);
    int otherClicks = 0;
    otherImage->AddComponent<engine::Button>()->AddOnClick([&] { ++otherClicks; });
    scene.Tap({270, 480});
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(coverClicks, 2);
    otherCanvas->sortingOrder = 1;
    scene.Tap({270, 480});
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(coverClicks, 2);
}

TEST(DragRoutingTest, DragStaysWithTheElementWhereItBeganAndReachesTheNearestHandler) {
    uitest::UITestScene scene;
    engine::Node* track = scene.AddRect("track", {0, 0}, {400, 100});  // handlers on the parent
    auto* recorder = track->AddComponent<Recorder>();
    scene.AddImage("knob", {0, 0}, {100, 100}, track);  // screen x 245..295, y 455..505

    // 3 pixels is below the drag threshold; then out of the knob and far away.
    scene.Gesture({270, 480}, {{273, 480}, {300, 480}, {500, 900}, {500, 900}});
    const std::vector<std::string> expected = {"down", "begin", "drag", "drag", "up", "end"};
    EXPECT_EQ(recorder->events, expected);
    EXPECT_EQ(recorder->lastPosition, Vec2(500, 900));
}

// Takes drags and nothing else, like a slider's handle that keeps drags from its slider.
class DragOnly : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    std::vector<std::string> events;
    void OnBeginDrag(const engine::PointerEvent&) override { events.emplace_back("begin"); }
    void OnDrag(const engine::PointerEvent&) override { events.emplace_back("drag"); }
    void OnEndDrag(const engine::PointerEvent&) override { events.emplace_back("end"); }
};

// A drag taken by a child ends the parent's press at once and cancels its click.
TEST(DragRoutingTest, DragTakenByAnotherComponentReleasesThePress) {
    uitest::UITestScene scene;
    engine::Node* slider = scene.AddImage("slider", {0, 0}, {400, 100});  // screen x 170..370
    auto* sliderEvents = slider->AddComponent<Recorder>();
    int clicks = 0;
    slider->AddComponent<engine::Button>()->AddOnClick([&] { ++clicks; });
    engine::Node* handle = scene.AddImage("handle", {0, 0}, {100, 100}, slider);  // x 245..295
    auto* handleEvents = handle->AddComponent<DragOnly>();

    scene.Gesture({270, 480}, {{290, 480}, {291, 480}});
    EXPECT_EQ(sliderEvents->events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(handleEvents->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(clicks, 0);

    // The same drag begun on the slider beside the handle stays with the slider, and still clicks.
    sliderEvents->events.clear();
    handleEvents->events.clear();
    scene.Gesture({180, 480}, {{200, 480}});
    EXPECT_EQ(sliderEvents->events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    EXPECT_TRUE(handleEvents->events.empty());
    EXPECT_EQ(clicks, 1);
}

TEST(DragRoutingTest, DestroyedPressTargetIsNotTold) {
    uitest::UITestScene scene;
    engine::Node* node = scene.AddImage("target", {0, 0}, {400, 400});
    node->AddComponent<Recorder>();
    engine::InputState& in = scene.Engine().Input();
    in.PressPointer({270, 480});
    scene.Frame();
    node->Destroy();
    scene.Frame();
    in.MovePointer({400, 480});
    scene.Frame();
    in.ReleasePointer();
    scene.Frame();  // must not touch the destroyed recorder
    EXPECT_FALSE(scene.UI().Router().IsPressed());
}

}  // namespace
