// A phone loses its GL context in the background and frees memory when the system asks: in a real
// window (under Xvfb in the test script) the game's context is deleted and made anew mid-game, and
// a low-memory event arrives; each time the frame after it draws the same picture as before, with
// no GL error. Set TW_GAME_SCREENSHOT_DIR to keep the PNGs for viewing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/render/GlApi.h"
#include "platform/render/ImageFile.h"
#include "platform/ui/UISystem.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowedGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Pixels that differ between two frames of the same size.
long DifferingPixels(const engine::ImageRgba& a, const engine::ImageRgba& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    long differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2]) {
            ++differing;
        }
    }
    return differing;
}

// Every GL error raised since the last call, as one text; empty when there was none.
std::string GlErrors() {
    std::string errors;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) errors += std::to_string(e) + " ";
    return errors;
}

TEST(GraphicsResetWindowTest, ANewGlContextAndALowMemoryEventDrawTheSameFrameAgain) {
    engine::LogCapture log;
    testsupport::TempDir temp;
    testsupport::WindowedGame windowedGame = testsupport::OpenWindowedGame({540, 960}, temp.Path(), 5);
    if (!windowedGame.skipReason.empty()) GTEST_SKIP() << windowedGame.skipReason;
    ASSERT_TRUE(windowedGame.engine) << windowedGame.error;
    engine::Engine& engine = *windowedGame.engine;
    engine::WindowSystem* window = windowedGame.window;
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait") << "set before the window was made";
    ASSERT_TRUE(engine.LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName));

    const char* keep = std::getenv("TW_GAME_SCREENSHOT_DIR");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : temp.Path();
    // A frame of no time, so that nothing moves between the pictures compared.
    auto capture = [&](const std::string& name) {
        const std::string path = (folder / ("graphics-reset-" + name + ".png")).string();
        window->RequestScreenshot(path);
        engine.RunFrame(0.0f);
        EXPECT_TRUE(window->ScreenshotTaken()) << window->ScreenshotError();
        return engine::ImageFile::Load(path).value_or(engine::ImageRgba{});
    };
    // The balls settle in the maze, under the HUD and the first run's turn hint.
    for (int i = 0; i < 40; ++i) engine.RunFrame(kFrame);
    const engine::ImageRgba before = capture("before");
    ASSERT_GT(before.width, 0);
    ASSERT_EQ(DifferingPixels(capture("again"), before), 0) << "frames of no time are alike";
    GlErrors();

    std::string error;
    ASSERT_TRUE(window->RecreateContext(engine, error)) << error;
    engine.RunFrame(0.0f);  // every GL object is made again here
    EXPECT_EQ(GlErrors(), "");
    EXPECT_EQ(DifferingPixels(capture("new-context"), before), 0);

    engine::UISystem* ui = engine::UISystem::Of(engine);
    const std::uint64_t rasterised = ui->Stats().totalTextRasterisations;
    SDL_Event lowMemory{};
    lowMemory.type = SDL_APP_LOWMEMORY;
    ASSERT_EQ(SDL_PushEvent(&lowMemory), 1) << SDL_GetError();
    engine.RunFrame(0.0f);
    EXPECT_EQ(GlErrors(), "");
    EXPECT_GT(ui->Stats().totalTextRasterisations, rasterised) << "the labels' rasters were freed and made again";
    EXPECT_EQ(ui->Stats().atlasPages, 1);
    EXPECT_EQ(DifferingPixels(capture("low-memory"), before), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
    engine.Shutdown();
}

}  // namespace
