// Canvas scaling, rectangle layout and screen <-> local conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/UIGeometry.h"
#include "tests/ui/UITestScene.h"

using engine::Canvas;
using engine::CanvasScaleMode;
using engine::UIGeometry;
using engine::UIRect;
using engine::Vec2;
using engine::Vec3;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct ScaleCase {
    Vec2 screen;
    CanvasScaleMode mode;
    float match;
    float scale;
    Vec2 size;
};

TEST(CanvasTest, ScaleFitsTheReferenceOnTallAndWideScreens) {
    const float blend = std::sqrt(2340.0f / 1920.0f);  // 2^(0.5 log2 1 + 0.5 log2 (2340/1920))
    const ScaleCase cases[] = {
        {{540, 960}, CanvasScaleMode::Expand, 0.5f, 0.5f, {1080, 1920}},
        {{1080, 2340}, CanvasScaleMode::Expand, 0.5f, 1.0f, {1080, 2340}},        // taller phone: more height
        {{1920, 1080}, CanvasScaleMode::Expand, 0.5f, 0.5625f, {3413.333f, 1920}},  // desktop: more width
        {{1080, 2340}, CanvasScaleMode::MatchWidthOrHeight, 0.5f, blend, {1080 / blend, 2340 / blend}},
        {{1080, 2340}, CanvasScaleMode::MatchWidthOrHeight, 0.0f, 1.0f, {1080, 2340}},
        {{1080, 2340}, CanvasScaleMode::MatchWidthOrHeight, 1.0f, 2340.0f / 1920.0f, {886.154f, 1920}},
    };
    for (const ScaleCase& c : cases) {
        Canvas canvas;
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-4f);
        ExpectNear(canvas.CanvasSize(c.screen), c.size, 0.01f);
    }
    EXPECT_EQ(Canvas{}.ScaleFactor({0, 0}), 1.0f);  // a minimised window has no size
}

TEST(UIRectTest, AreaFromAnchorsPivotAndSizeDelta) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        engine::UIRectArea expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {-50, -25, 100, 50}},
        {{0, 0}, {1, 1}, {0, 0}, {-20, -10}, {0, 0, 980, 490}},
        {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 40}, {-1000, -40, 1000, 40}},
    };
    for (const Case& c : cases) {
        UIRect rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        const engine::UIRectArea a = rect.AreaFor({1000, 500});
        EXPECT_FLOAT_EQ(a.x, c.expected.x);
        EXPECT_FLOAT_EQ(a.y, c.expected.y);
        EXPECT_FLOAT_EQ(a.width, c.expected.width);
        EXPECT_FLOAT_EQ(a.height, c.expected.height);
    }
}

// A 540 x 960 screen: canvas 1080 x 1920 at 0.5 pixels per unit. The panel's pivot (its
// bottom-left corner) sits 100, 200 from the canvas centre at (640, 1160); the panel is turned
// 90 degrees and scaled 2, so its local (x, y) lands at (640 - 2y, 1160 + 2x).
class NestedRectTest : public ::testing::Test {
protected:
    NestedRectTest() {
        panel = scene.AddRect("panel", {100, 200}, {400, 300});
        panel->GetComponent<UIRect>()->pivot = {0, 0};
        panel->SetLocalEulerAngles({0, 0, 90});
        panel->SetLocalScale({2, 2, 1});
        // 10 units in from the panel's top-right corner (400, 300).
        button = scene.AddRect("button", {-10, -10}, {20, 20}, panel);
        button->GetComponent<UIRect>()->SetAnchored({1, 1}, {-10, -10}, {20, 20});
    }
    uitest::UITestScene scene;
    engine::Node* panel = nullptr;
    engine::Node* button = nullptr;
};

TEST_F(NestedRectTest, ScreenPointToLocalFollowsParentRotationAndScale) {
    // Button pivot at panel (390, 290) -> canvas (640 - 580, 1160 + 780) = (60, 1940) -> screen (30, 970).
    // Its local (5, 0) is panel (395, 290) -> canvas (60, 1950) -> screen (30, 975).
    Vec2 local;
    ASSERT_TRUE(UIGeometry::ScreenPointToLocalPointInRectangle(*button->GetComponent<UIRect>(), {30, 970}, nullptr, local));
    ExpectNear(local, {0, 0});
    ASSERT_TRUE(UIGeometry::ScreenPointToLocalPointInRectangle(*button->GetComponent<UIRect>(), {30, 975}, nullptr, local));
    ExpectNear(local, {5, 0});
}

TEST_F(NestedRectTest, ScreenCornersGoBottomLeftTopLeftTopRightBottomRight) {
    // Panel corners (0,0) (0,300) (400,300) (400,0) -> canvas (640,1160) (40,1160) (40,1960) (640,1960).
    const auto corners = UIGeometry::ScreenCorners(*panel->GetComponent<UIRect>());
    ExpectNear(corners[0], {320, 580});
    ExpectNear(corners[1], {20, 580});
    ExpectNear(corners[2], {20, 980});
    ExpectNear(corners[3], {320, 980});
}

TEST_F(NestedRectTest, DegenerateScaleCannotConvert) {
    panel->SetLocalScale({0, 2, 1});
    Vec2 local{7, 7};
    EXPECT_FALSE(UIGeometry::ScreenPointToLocalPointInRectangle(*button->GetComponent<UIRect>(), {30, 970}, nullptr, local));
    ExpectNear(local, {7, 7});
}

// A canvas placed in the world 10 units in front of a camera, 1 unit per 100 canvas units.
TEST(CameraCanvasTest, ScreenPointIsCastOntoTheRectanglePlane) {
    uitest::UITestScene scene;
    engine::Node* cameraNode = scene.Engine().GetScene().CreateNode("camera");
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    scene.Canvas()->camera = camera;
    scene.CanvasNode()->SetLocalPosition({0, 0, 10});
    scene.CanvasNode()->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::Node* rect = scene.AddRect("rect", {0, 0}, {200, 200});
    rect->SetLocalEulerAngles({0, 0, 30});
    const UIRect& r = *rect->GetComponent<UIRect>();

    Vec2 local;
    ASSERT_TRUE(UIGeometry::ScreenPointToLocalPointInRectangle(r, {270, 480}, camera, local));  // on the view axis
    ExpectNear(local, {0, 0}, 1e-2f);

    // Round trip through the camera's own projection: local (50, 20) -> world -> screen -> local.
    const Vec2 canvasPoint = UIGeometry::Apply(UIGeometry::LocalToCanvas(r), {50, 20});
    const engine::Mat4 world = UIGeometry::CanvasToWorld(*scene.Canvas(), scene.Canvas()->CurrentSize());
    const Vec3 screen = camera->WorldToScreenPoint(Vec3(world * engine::Vec4(canvasPoint, 0, 1)));
    ASSERT_TRUE(UIGeometry::ScreenPointToLocalPointInRectangle(r, {screen.x, screen.y}, camera, local));
    ExpectNear(local, {50, 20}, 1e-2f);

    cameraNode->SetLocalEulerAngles({0, 180, 0});  // now the canvas is behind the camera
    EXPECT_FALSE(UIGeometry::ScreenPointToLocalPointInRectangle(r, {270, 480}, camera, local));
}

}  // namespace
