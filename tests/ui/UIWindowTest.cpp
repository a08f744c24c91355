// Draws a UI with GL in a real window (under Xvfb in the test script) and checks the pixels of
// the finished frame: a centred rounded panel, a label inside it, and a label's colour change
// taking effect without a new raster. Set TW_UI_SCREENSHOT_DIR to keep the PNGs for viewing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/TempDir.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const engine::ImageRgba& image, int x, int yFromBottom) {
    const int y = image.height - 1 - yFromBottom;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

class UIWindowTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(UIWindowTest, PanelAndLabelAreDrawnCentredAndCrisp) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    const auto [width, height] = GetParam();
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    std::string error;
    auto window = engine::WindowSystem::Create(options, error);
    if (!window) GTEST_SKIP() << error;
    const engine::WindowMetrics metrics = window->Metrics();

    testsupport::TempDir temp;
    engine::EngineSettings settings;
    settings.dataFolder = temp.Path().string();
    settings.screen = {metrics.drawableWidth, metrics.drawableHeight};
    engine::Engine engine(settings);
    engine::WindowSystem* windowSystem = engine.AddSystem(std::move(window));
    auto* render = engine.AddSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::GlRenderBackend>(windowSystem->ContextKeepAlive())));
    ASSERT_TRUE(render->Initialise(error)) << error;
    auto* ui = engine.AddSystem(std::make_unique<engine::UISystem>());

    engine::Scene& scene = engine.GetScene();
    engine::Node* canvas = scene.CreateNode("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* panel = scene.CreateNode("panel", canvas);
    panel->AddComponent<engine::UIRect>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {800, 400});
    auto* image = panel->AddComponent<engine::Image>();
    image->color = engine::Rgba(0.9f, 0.3f, 0.1f, 1.0f);
    image->cornerRadius = 80.0f;
    engine::Node* labelNode = scene.CreateNode("label", panel);
    labelNode->AddComponent<engine::UIRect>()->SetFill();
    auto* label = labelNode->AddComponent<engine::Text>();
    label->SetText("LEVEL 12");
    label->fontSize = 120.0f;
    label->bold = true;

    const char* keep = std::getenv("TW_UI_SCREENSHOT_DIR");
    const std::string name = "ui-layer-" + std::to_string(width) + "x" + std::to_string(height);
    const std::filesystem::path shot = (keep ? std::filesystem::path(keep) : temp.Path()) / (name + ".png");
    auto capture = [&](const std::string& path) {
        windowSystem->RequestScreenshot(path);
        engine.RunFrame(1.0f / 60.0f);
        ASSERT_TRUE(windowSystem->ScreenshotTaken()) << windowSystem->ScreenshotError();
    };
    capture(shot.string());
    ASSERT_TRUE(ui->DrawsWithGl());
    EXPECT_EQ(ui->Stats().drawCalls, 1);
    auto frame = engine::ImageFile::Load(shot.string());
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, metrics.drawableWidth);

    // The panel spans 800 x 400 canvas units around the centre; one unit is `scale` pixels.
    const float scale = canvas->GetComponent<engine::Canvas>()->CurrentScaleFactor();
    const int cx = frame->width / 2;
    const int cy = frame->height / 2;
    const int halfW = static_cast<int>(400.0f * scale);
    const int halfH = static_cast<int>(200.0f * scale);
    const Rgb inside = PixelAt(*frame, cx - halfW + static_cast<int>(100 * scale), cy - halfH + static_cast<int>(100 * scale));
    EXPECT_NEAR(inside.r, 230, 3);
    EXPECT_NEAR(inside.g, 77, 3);
    EXPECT_NEAR(inside.b, 26, 3);
    // Just left of the panel, and in its corner cut away by the radius: the background.
    const Rgb outside = PixelAt(*frame, cx - halfW - 3, cy);
    EXPECT_GT(std::abs(outside.g - 77), 60);
    const Rgb corner = PixelAt(*frame, cx - halfW + 2, cy - halfH + 2);
    EXPECT_GT(std::abs(corner.g - 77), 60);
    // Symmetric about the centre: the layout is centred.
    const Rgb left = PixelAt(*frame, cx - halfW + 1, cy);
    const Rgb right = PixelAt(*frame, cx + halfW - 2, cy);
    EXPECT_NEAR(left.r, right.r, 3);

    // The label: white glyph pixels near the centre, with mostly hard (opaque) cores.
    int white = 0;
    int partial = 0;
    for (int y = cy - halfH / 2; y < cy + halfH / 2; ++y) {
        for (int x = cx - halfW; x < cx + halfW; ++x) {
            const Rgb p = PixelAt(*frame, x, y);
            if (p.r > 250 && p.g > 250 && p.b > 250) ++white;
            else if (p.g > 90) ++partial;
        }
    }
    EXPECT_GT(white, static_cast<int>(200 * scale * scale));
    EXPECT_GT(white, partial);  // edges are thin: crisp, not smeared

    // Recolouring the label tints the same raster.
    label->color = engine::Rgba(0.0f, 0.0f, 1.0f, 1.0f);
    capture((temp.Path() / "blue.png").string());
    EXPECT_EQ(ui->Stats().textRasterisations, 0);
    auto blue = engine::ImageFile::Load((temp.Path() / "blue.png").string());
    ASSERT_TRUE(blue);
    int blueGlyph = 0;
    for (int y = cy - halfH / 2; y < cy + halfH / 2; ++y) {
        for (int x = cx - halfW; x < cx + halfW; ++x) {
            const Rgb p = PixelAt(*blue, x, y);
            if (p.b > 250 && p.r < 5) ++blueGlyph;
        }
    }
    EXPECT_NEAR(blueGlyph, white, white / 50);  // the same glyph cores (thresholds differ slightly)
    engine.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Screens, UIWindowTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2340)));

}  // namespace
