// The GL back end in a real window (under Xvfb): front faces, the sky and its "_Rotation",
// multisampled edges and the plain path taken where there is no multisampling.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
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
    void AddQuad(Vec3 centre, bool clockwiseFromCamera) {
        auto mesh = std::make_shared<Mesh>();
        // Seen from the camera on -z (x right, y up): top-left, top-right, bottom-right, bottom-left.
        mesh->SetVertices({centre + Vec3(-1, 1, 0), centre + Vec3(1, 1, 0), centre + Vec3(1, -1, 0), centre + Vec3(-1, -1, 0)});
        mesh->SetTriangles(clockwiseFromCamera ? std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}
                                               : std::vector<std::uint32_t>{0, 3, 1, 1, 3, 2});
        mesh->RecalculateNormals();
        Node* n = engine_->GetScene().CreateNode("quad");
        n->AddComponent<MeshFilter>()->mesh = mesh;
        n->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(ShadingKind::Unlit, Rgba(1, 0, 0)));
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

}  // namespace
