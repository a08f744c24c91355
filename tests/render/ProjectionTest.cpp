// World-to-screen projection through the camera, and the choice of the main camera.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vec3;

struct ProjectionCase {
    const char* what;
    Vec3 cameraEuler;  // degrees
    Vec3 world;
    Vec3 expected;     // pixels (origin bottom-left), z = depth
};

// Camera at (0, 0, -10), vertical field of view 60 degrees, screen 540 x 960 (aspect 0.5625).
// At depth d the half-height seen is d * tan(30) = 0.57735 d and the half-width 0.5625 times that.
// At d = 10: half-height 5.7735, half-width 3.2476. A point halfway to the top edge (y = 2.88675)
// lands at 480 + 240 = 720; halfway to the right edge (x = 1.6238) at 270 + 135 = 405.
const ProjectionCase kCases[] = {
    {"origin at the centre", {0, 0, 0}, {0, 0, 0}, {270, 480, 10}},
    {"+x is to the right", {0, 0, 0}, {1.6238f, 0, 0}, {405, 480, 10}},
    {"+y is up from a bottom-left origin", {0, 0, 0}, {0, 2.88675f, 0}, {270, 720, 10}},
    {"top-left corner", {0, 0, 0}, {-3.2476f, 5.7735f, 0}, {0, 960, 10}},
    {"farther away shrinks toward the centre", {0, 0, 0}, {1.6238f, 0, 10}, {337.5f, 480, 20}},
    {"behind the camera has negative depth", {0, 0, 0}, {0, 0, -20}, {270, 480, -10}},
    // Turned 90 degrees about y the camera looks along +x; its right is -z.
    {"turned camera looks along +x", {0, 90, 0}, {10, 0, -10}, {270, 480, 10}},
    {"turned camera's right is -z", {0, 90, 0}, {10, 0, -11.6238f}, {405, 480, 10}},
};

class ProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTest, WorldToScreenPoint) {
    testsupport::TempDir dir;
    engine::EngineSettings settings;
    settings.dataFolder = dir.Path().string();
    settings.screen = {540, 960};
    engine::Engine engine(settings);
    engine::Node* node = engine.GetScene().CreateNode("camera");
    node->SetLocalPosition({0, 0, -10});
    node->SetLocalEulerAngles(GetParam().cameraEuler);
    auto* camera = node->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;

    const Vec3 p = camera->WorldToScreenPoint(GetParam().world);
    EXPECT_NEAR(p.x, GetParam().expected.x, 0.05f) << GetParam().what;
    EXPECT_NEAR(p.y, GetParam().expected.y, 0.05f) << GetParam().what;
    EXPECT_NEAR(p.z, GetParam().expected.z, 1e-3f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectionTest, ::testing::ValuesIn(kCases));

TEST(CameraMainTest, FirstActiveCameraMarkedMain) {
    testsupport::TempDir dir;
    engine::EngineSettings settings;
    settings.dataFolder = dir.Path().string();
    engine::Engine engine(settings);
    engine::Scene& scene = engine.GetScene();
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);

    auto* notMain = scene.CreateNode("ui-camera")->AddComponent<engine::Camera>();
    notMain->isMain = false;
    engine::Node* offNode = scene.CreateNode("off-camera");
    offNode->AddComponent<engine::Camera>();
    offNode->SetActive(false);
    auto* main = scene.CreateNode("main-camera")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(scene), main);

    main->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);
}

}  // namespace
