// The GL back end in a real window (under Xvfb): front faces, the sky and its "_Rotation",
// multisampled edges and the plain path taken where there is no multisampling, and spheres drawn
// as impostors: their outline under perspective and their depth against walls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

class GlWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Open(4); }
    // A fresh window and engine whose 3D pass asks for `multisamples` samples per pixel.
    void Open(int multisamples) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        if (engine_) engine_->Shutdown();
        engine_.reset();
        WindowOptions options;
        options.width = 200;
        options.height = 300;
        std::string error;
        auto window = WindowSystem::Create(options, error);
        ASSERT_TRUE(window) << error;
        EngineSettings settings;
        settings.dataFolder = dir_.Path().string();
        engine_ = std::make_unique<Engine>(settings);
        window_ = engine_->AddSystem(std::move(window));
        auto backend = std::make_unique<GlRenderBackend>(window_->ContextKeepAlive(), multisamples);
        backend_ = backend.get();
        render_ = engine_->AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        ASSERT_TRUE(render_->Initialise(error)) << error;
        Node* cam = engine_->GetScene().CreateNode("main-camera");
        cam->SetLocalPosition({0, 0, -10});
        camera_ = cam->AddComponent<Camera>();
        camera_->clearColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        if (engine_) engine_->Shutdown();
    }

    // Renders one frame and returns it (rows from the top).
    ImageRgba Frame() {
        const std::string path = (dir_.Path() / "frame.png").string();
        window_->RequestScreenshot(path);
        engine_->RunFrame(1.0f / 60.0f);
        EXPECT_TRUE(window_->ScreenshotTaken()) << window_->ScreenshotError();
        auto image = ImageFile::Load(path);
        return image ? *image : ImageRgba{};
    }
    // The pixel under a screen point (origin bottom-left).
    static const std::uint8_t* At(const ImageRgba& image, Vec3 screen) {
        const int x = static_cast<int>(screen.x);
        const int y = image.height - 1 - static_cast<int>(screen.y);
        return &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4];
    }
    // Pixels whose red is neither the clear value 0 nor full: the blended shades multisampling
    // leaves along a slanted edge.
    static int PartlyCovered(const ImageRgba& image) {
        int count = 0;
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) count += image.pixels[i] > 0 && image.pixels[i] < 255;
        return count;
    }
    static int FullyRed(const ImageRgba& image) {
        int count = 0;
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) count += image.pixels[i] == 255;
        return count;
    }
    void AddSlantedTriangle() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{-2.0f, 3.0f, 0.0f}, {2.5f, -1.0f, 0.0f}, {-2.0f, -3.0f, 0.0f}});
        mesh->SetTriangles({0, 1, 2});
        mesh->RecalculateNormals();
        Node* n = engine_->GetScene().CreateNode("triangle");
        n->AddComponent<MeshFilter>()->mesh = mesh;
        n->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(ShadingKind::Unlit, Rgba(1, 0, 0)));
    }
    // An unlit red sphere impostor of `radius` at `centre`, from a coarse mesh that gives only its bounds.
    void AddImpostorBall(Vec3 centre, float radius) {
        auto material = std::make_shared<Material>(ShadingKind::Unlit, Rgba(1, 0, 0));
        material->sphereImpostor = true;
        Node* n = engine_->GetScene().CreateNode("ball");
        n->SetLocalPosition(centre);
        n->AddComponent<MeshFilter>()->mesh = MakeSphereMesh(radius, 6, 4);
        n->AddComponent<MeshRenderer>()->SetMaterial(material);
    }
    // Pixels of row `y` (from the top) whose red is at least `threshold`.
    static int RedInRow(const ImageRgba& image, int y, int threshold = 128) {
        int count = 0;
        for (int x = 0; x < image.width; ++x) count += image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4] >= threshold;
        return count;
    }
    static int RedInColumn(const ImageRgba& image, int x, int threshold = 128) {
        int count = 0;
        for (int y = 0; y < image.height; ++y) count += image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4] >= threshold;
        return count;
    }
    void AddQuad(Vec3 centre, bool clockwiseFromCamera, Rgba colour = {1, 0, 0}, float halfSize = 1.0f) {
        auto mesh = std::make_shared<Mesh>();
        // Seen from the camera on -z (x right, y up): top-left, top-right, bottom-right, bottom-left.
        const float h = halfSize;
        mesh->SetVertices({centre + Vec3(-h, h, 0), centre + Vec3(h, h, 0), centre + Vec3(h, -h, 0), centre + Vec3(-h, -h, 0)});
        mesh->SetTriangles(clockwiseFromCamera ? std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}
                                               : std::vector<std::uint32_t>{0, 3, 1, 1, 3, 2});
        mesh->RecalculateNormals();
        Node* n = engine_->GetScene().CreateNode("quad");
        n->AddComponent<MeshFilter>()->mesh = mesh;
        n->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(ShadingKind::Unlit, colour));
    }

    testsupport::TempDir dir_;
    std::unique_ptr<Engine> engine_;
    WindowSystem* window_ = nullptr;
    RenderSystem* render_ = nullptr;
    GlRenderBackend* backend_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(GlWindowTest, ClockwiseTrianglesAreFrontFaces) {
    AddQuad({-2, 0, 0}, true);
    AddQuad({2, 0, 0}, false);
    const ImageRgba image = Frame();
    // The screen the game sees is the drawable, set by the window at each poll.
    EXPECT_EQ(engine_->Screen().width, window_->Metrics().drawableWidth);
    EXPECT_EQ(engine_->Screen().height, image.height);
    ASSERT_GT(image.width, 0);
    const std::uint8_t* front = At(image, camera_->WorldToScreenPoint({-2, 0, 0}));
    const std::uint8_t* back = At(image, camera_->WorldToScreenPoint({2, 0, 0}));
    EXPECT_EQ(front[0], 255);  // the clockwise quad is drawn in its unlit red
    EXPECT_EQ(front[1], 0);
    EXPECT_EQ(back[0], 0);     // the counter-clockwise one is culled: clear colour
    EXPECT_EQ(render_->Stats().drawCalls, 2);
}

TEST_F(GlWindowTest, SkyGoesFromBottomToTopColourAndTurnsWithRotation) {
    camera_->GetNode()->SetLocalPosition({0, 0, 0});
    camera_->fieldOfView = 100.0f;
    auto sky = Material::MakeSky({0, 0, 1}, {1, 1, 0});
    render_->Settings().skyMaterial = sky;
    const ImageRgba still = Frame();
    ASSERT_GT(still.width, 0);
    const std::uint8_t* top = &still.pixels[(static_cast<std::size_t>(still.width) / 2) * 4];
    const std::uint8_t* bottom = &still.pixels[(still.pixels.size() - static_cast<std::size_t>(still.width) / 2 * 4)];
    EXPECT_GT(top[2], top[0]);       // blue overhead
    EXPECT_GT(bottom[0], bottom[2]);  // yellow toward the horizon and below

    sky->SetFloat("_Rotation", 90.0f);
    const ImageRgba turned = Frame();
    EXPECT_NE(still.pixels, turned.pixels);
    sky->SetFloat("_Rotation", 360.0f);
    const ImageRgba fullTurn = Frame();
    int differing = 0;
    for (std::size_t i = 0; i < still.pixels.size(); ++i) differing += std::abs(still.pixels[i] - fullTurn.pixels[i]) > 2;
    EXPECT_EQ(differing, 0);  // a whole turn looks the same
}

TEST_F(GlWindowTest, MultisampledEdgesAreSmoothAndWithoutSamplesHard) {
    // Four samples, as the game asks for; Mesa's software renderer offers them.
    EXPECT_EQ(backend_->Multisamples(), 4);
    AddSlantedTriangle();
    const ImageRgba smooth = Frame();
    // The two slanted edges cross some 250 pixel rows; nearly each leaves a blended pixel.
    EXPECT_GT(PartlyCovered(smooth), 150);
    EXPECT_GT(FullyRed(smooth), 3000);

    // None asked for: the path a driver without multisampling takes, straight into the window.
    Open(0);
    EXPECT_EQ(backend_->Multisamples(), 0);
    AddSlantedTriangle();
    const ImageRgba hard = Frame();
    EXPECT_EQ(PartlyCovered(hard), 0);
    EXPECT_GT(FullyRed(hard), 3000);
}

TEST_F(GlWindowTest, MoreSamplesThanTheDriverOffersAreClampedToItsMost) {
    Open(1024);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    EXPECT_EQ(backend_->Multisamples(), most);
    AddSlantedTriangle();
    const ImageRgba image = Frame();
    EXPECT_GT(FullyRed(image), 3000);
    EXPECT_GT(PartlyCovered(image), 150);
}

TEST_F(GlWindowTest, SphereImpostorFillsItsOutlineUnderPerspectiveWithSmoothEdges) {
    // A ball of radius 0.8 at 2.5 from the camera: its outline spans 2 f tan(asin(r / d)) pixels,
    // some 10 pixels wider than the ball's own width seen at its centre's distance (2 f r / d).
    camera_->GetNode()->SetLocalPosition({0, 0, -2.5f});
    AddImpostorBall({0, 0, 0}, 0.8f);
    for (int samples : {4, 0}) {
        SCOPED_TRACE(samples);
        if (samples == 0) {
            Open(0);
            camera_->GetNode()->SetLocalPosition({0, 0, -2.5f});
            AddImpostorBall({0, 0, 0}, 0.8f);
        }
        const ImageRgba image = Frame();
        ASSERT_GT(image.width, 0);
        EXPECT_EQ(render_->Stats().triangles, 2);
        const float focal = 0.5f * static_cast<float>(image.height) / std::tan(glm::radians(camera_->fieldOfView * 0.5f));
        const float outline = 2.0f * focal * std::tan(std::asin(0.8f / 2.5f));
        EXPECT_NEAR(RedInColumn(image, image.width / 2), outline, 2.0f);
        EXPECT_NEAR(RedInRow(image, image.height / 2), outline, 2.0f);  // round, not stretched
        // The middle of the disc and a point just inside its outline are the ball's own red.
        EXPECT_EQ(At(image, {image.width * 0.5f, image.height * 0.5f, 0})[0], 255);
        EXPECT_EQ(At(image, {image.width * 0.5f, image.height * 0.5f + outline * 0.5f - 3.0f, 0})[0], 255);
        // Multisampled, the outline's pixels are blended with the background; without samples none is.
        if (samples == 4) {
            EXPECT_GT(PartlyCovered(image), static_cast<int>(outline * 2.0f));
        } else {
            EXPECT_EQ(PartlyCovered(image), 0);
        }
    }
}

TEST_F(GlWindowTest, SphereImpostorCutsThroughAWallAtItsTrueDepth) {
    // A wall across the right half at z = -0.8, in front of the ball's centre: the ball's front
    // cap (within 0.6 of its axis) pokes through it; the rest of its right half is hidden.
    const auto scene = [this] {
        camera_->GetNode()->SetLocalPosition({0, 0, -5.0f});
        AddImpostorBall({0, 0, 0}, 1.0f);
        AddQuad({2.0f, 0, -0.8f}, true, Rgba(0, 1, 0), 2.0f);
    };
    scene();
    struct Probe {
        Vec3 onSphere;  // a point of the ball's front surface
        bool red;       // the ball is seen there, otherwise the wall (or, past the outline, nothing)
    };
    const auto front = [](float x, float y) { return Vec3(x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))); };
    const Probe probes[] = {
        {front(0.3f, 0.0f), true},    // the cap in front of the wall
        {front(0.2f, 0.35f), true},
        {front(0.8f, 0.0f), false},   // behind the wall
        {front(0.4f, 0.69f), false},
        {front(-0.8f, 0.0f), true},   // no wall on the left: the whole ball
        {front(-0.4f, -0.69f), true},
    };
    for (int samples : {4, 0}) {
        SCOPED_TRACE(samples);
        if (samples == 0) {
            Open(0);
            scene();
        }
        const ImageRgba image = Frame();
        ASSERT_GT(image.width, 0);
        for (const Probe& p : probes) {
            const std::uint8_t* pixel = At(image, camera_->WorldToScreenPoint(p.onSphere));
            EXPECT_EQ(pixel[0], p.red ? 255 : 0) << p.onSphere.x << ", " << p.onSphere.y;
            EXPECT_EQ(pixel[1], p.red ? 0 : 255) << p.onSphere.x << ", " << p.onSphere.y;
        }
        // Past the outline on the left: the clear colour.
        EXPECT_EQ(At(image, camera_->WorldToScreenPoint({-1.2f, 0.0f, 0.0f}))[0], 0);
    }
}

}  // namespace
