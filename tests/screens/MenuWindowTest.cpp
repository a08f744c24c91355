// The menu, the settings popup, the help screen, its credits page and the game in a real window (Xvfb with Mesa in the test
// script): screenshots a person would recognise. Set TW_UI_SCREENSHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/DesktopControls.h"
#include "app/SceneRegistry.h"
#include "framework/SoundManager.h"
#include "game/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowedGame.h"

namespace {

using Quarrytone::Tumblewick::kMainSceneName;
using Quarrytone::Tumblewick::kMenuSceneName;

struct Rgb {
    int r, g, b;
    // A maze wall's lit top: pale and nearly grey, where the first sky behind the middle of the
    // screen is a warm peach (red well above blue), so the backdrop alone never counts.
    bool IsLitWall() const {
        return r > 200 && g > 200 && b > 200 && std::max({r, g, b}) - std::min({r, g, b}) < 30;
    }
};

// (x, y) in pixels from the top-left, as an image viewer shows them.
Rgb PixelAt(const engine::ImageRgba& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

bool IsAccentOrange(Rgb p) { return p.r > 200 && p.g > 100 && p.g < 190 && p.b < 120; }

TEST(MenuWindowTest, MenuSettingsPopupAndGameScreenshots) {
    engine::LogCapture quiet;
    testsupport::TempDir temp;
    testsupport::WindowedGame windowedGame = testsupport::OpenWindowedGame({540, 960}, temp.Path(), 3);
    if (!windowedGame.skipReason.empty()) GTEST_SKIP() << windowedGame.skipReason;
    ASSERT_TRUE(windowedGame.engine) << windowedGame.error;
    engine::Engine& engine = *windowedGame.engine;
    engine::WindowSystem* windowSystem = windowedGame.window;
    const engine::WindowMetrics metrics = windowSystem->Metrics();
    engine.AddSystem(std::make_unique<app::DesktopControls>());
    ASSERT_TRUE(engine.LoadSceneNow(kMenuSceneName));

    const char* keep = std::getenv("TW_UI_SCREENSHOT_DIR");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : temp.Path();
    auto capture = [&](const std::string& name) {
        const std::string path = (folder / (name + ".png")).string();
        windowSystem->RequestScreenshot(path);
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_TRUE(windowSystem->ScreenshotTaken()) << windowSystem->ScreenshotError();
        auto image = engine::ImageFile::Load(path);
        EXPECT_TRUE(image) << path;
        return image ? *image : engine::ImageRgba{};
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    };
    auto click = [&](const char* node) {
        engine::Node* n = engine.GetScene().FindNode(node);
        ASSERT_NE(n, nullptr) << node;
        n->GetComponent<engine::Button>()->Click();
    };

    frames(30);
    const engine::ImageRgba menu = capture("menu");
    ASSERT_EQ(menu.width, metrics.drawableWidth);
    const int w = menu.width, h = menu.height;
    // The start button (orange pill) sits on the centre line in the lower part of the screen;
    // the middle of the screen shows the ring, not the button colour.
    EXPECT_TRUE(IsAccentOrange(PixelAt(menu, w / 2 - w / 5, h * 3 / 4 - h / 40)));
    EXPECT_FALSE(IsAccentOrange(PixelAt(menu, w / 2, h / 2)));

    click("settings-button");
    frames(40);  // the zoom has settled
    const engine::ImageRgba popup = capture("settings-popup");
    // The card (near white) covers the middle of the screen; the shade darkens the corners.
    const Rgb card = PixelAt(popup, w / 2, h / 2 - h / 5);
    EXPECT_GT(card.r + card.g + card.b, 3 * 225);
    const Rgb corner = PixelAt(popup, 4, h - 4), cornerBefore = PixelAt(menu, 4, h - 4);
    EXPECT_LT(corner.r + corner.g + corner.b, cornerBefore.r + cornerBefore.g + cornerBefore.b - 60);

    click("settings-close-button");
    frames(30);
    click("help-button");
    frames(40);  // swiped in
    const engine::ImageRgba help = capture("help");
    // The help card covers the middle of the screen from top to bottom of its text.
    for (const int y : {h / 4, h / 2, h * 3 / 4}) {
        const Rgb p = PixelAt(help, w / 10, y);  // the card's left margin, beside the text
        EXPECT_GT(p.r + p.g + p.b, 3 * 225) << "card at " << y;
    }
    click("credits-button");
    frames(40);
    const engine::ImageRgba credits = capture("credits");
    // The credits card, with dark lines of text across its middle, from near the top to the foot.
    int textRows = 0;
    for (int y = h / 8; y < h * 7 / 8; ++y) {
        const Rgb p = PixelAt(credits, w / 2, y);
        if (p.r + p.g + p.b < 3 * 120) ++textRows;
    }
    EXPECT_GT(PixelAt(credits, w / 20 + 2, h / 2).r, 225) << "the card's margin";
    EXPECT_GT(textRows, h / 40) << "the credits' text";
    click("back-button");
    frames(40);
    click("start-button");
    frames(30);
    ASSERT_EQ(engine.CurrentSceneName(), kMainSceneName);
    const engine::ImageRgba game = capture("game");
    // The maze walls cross the screen's middle row.
    int wall = 0;
    for (int x = 0; x < w; ++x) {
        if (PixelAt(game, x, h / 2).IsLitWall()) ++wall;
    }
    EXPECT_GT(wall, 4);
    engine.Shutdown();
}

}  // namespace
