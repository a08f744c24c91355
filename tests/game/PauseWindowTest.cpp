// The pause popup and the first-run hint in a real window (under Xvfb in the test script), at a
// small phone's size and a tall one's: screenshots checked for what a player sees. Set
// TW_GAME_SCREENSHOT_DIR to keep the PNGs for viewing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/render/ImageFile.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/RoutedPointer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowedGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// A pixel at a node's centre, from the top-left as an image viewer shows it (screen pixels have
// their origin at the bottom-left).
Rgb PixelAt(const engine::ImageRgba& image, engine::Vec2 screen) {
    const int x = static_cast<int>(screen.x);
    const int y = image.height - 1 - static_cast<int>(screen.y);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

class PauseWindowTest : public ::testing::TestWithParam<engine::ScreenSize> {};

TEST_P(PauseWindowTest, TheHintOnAFirstRunAndThePausePopup) {
    engine::LogCapture quiet;
    const engine::ScreenSize size = GetParam();
    testsupport::TempDir temp;
    testsupport::WindowedGame windowedGame = testsupport::OpenWindowedGame(size, temp.Path(), 3);
    if (!windowedGame.skipReason.empty()) GTEST_SKIP() << windowedGame.skipReason;
    ASSERT_TRUE(windowedGame.engine) << windowedGame.error;
    engine::Engine& engine = *windowedGame.engine;
    engine::WindowSystem* window = windowedGame.window;
    ASSERT_TRUE(engine.LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName));

    const char* keep = std::getenv("TW_GAME_SCREENSHOT_DIR");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : temp.Path();
    const std::string suffix = "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    auto capture = [&](const std::string& name) {
        const std::string path = (folder / (name + suffix)).string();
        window->RequestScreenshot(path);
        engine.RunFrame(kFrame);
        EXPECT_TRUE(window->ScreenshotTaken()) << window->ScreenshotError();
        auto image = engine::ImageFile::Load(path);
        EXPECT_TRUE(image) << path;
        return image.value_or(engine::ImageRgba{});
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    };
    auto node = [&](const char* name) {
        engine::Node* n = engine.GetScene().FindNode(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    };

    frames(50);  // the balls settle; the hand is on its way round
    ASSERT_TRUE(Quarrytone::Tumblewick::GameManager::Instance()->TurnHintShowing());
    const engine::ImageRgba hint = capture("hint");
    ASSERT_EQ(hint.width, window->Metrics().drawableWidth);
    // The caption's pill is darker than the sky beside it, its text light.
    const engine::Vec2 pill = testsupport::ScreenCentreOf(*node("turn-hint-caption-bar"));
    const Rgb beside = PixelAt(hint, {static_cast<float>(hint.width) - 3.0f, pill.y});
    int light = 0, dark = 0;
    for (float dx = -0.2f * hint.width; dx < 0.2f * hint.width; dx += 1.0f) {
        const Rgb p = PixelAt(hint, {pill.x + dx, pill.y});
        if (p.Sum() > 3 * 220) ++light;
        if (p.Sum() + 60 < beside.Sum()) ++dark;
    }
    EXPECT_GT(light, 0.01f * hint.width) << "the caption's letters";
    EXPECT_GT(dark, 0.05f * hint.width) << "the pill around them";
    // The hand where it is on the ring: a light disc with the dark glyph on it.
    const engine::Vec2 hand = testsupport::ScreenCentreOf(*node("turn-hint-hand"));
    int discPixels = 0, glyphPixels = 0;
    const float reach = 0.05f * hint.width;
    for (float dy = -reach; dy <= reach; dy += 1.0f) {
        for (float dx = -reach; dx <= reach; dx += 1.0f) {
            const int sum = PixelAt(hint, {hand.x + dx, hand.y + dy}).Sum();
            if (sum > 3 * 235) ++discPixels;
            if (sum < 3 * 90) ++glyphPixels;
        }
    }
    const float area = (2.0f * reach) * (2.0f * reach);
    EXPECT_GT(discPixels, 0.3f * area);
    EXPECT_GT(glyphPixels, 0.02f * area);

    testsupport::TapAt(engine, testsupport::ScreenCentreOf(*node("pause-button")), kFrame);
    frames(40);  // past the zoom
    const engine::ImageRgba paused = capture("pause-popup");
    // The card is near white around its buttons; the accent RESUME button; the game dimmed.
    const engine::Vec2 card = testsupport::ScreenCentreOf(*node("pause-card"));
    const Rgb cardEdge = PixelAt(paused, {card.x - 0.36f * paused.width, card.y});
    EXPECT_GT(cardEdge.Sum(), 3 * 235);
    const Rgb resume = PixelAt(paused, testsupport::ScreenCentreOf(*node("resume-button")) + engine::Vec2(0.2f * paused.width, 0.0f));
    EXPECT_NEAR(resume.r, 255, 12);
    EXPECT_NEAR(resume.g, 138, 12);
    EXPECT_NEAR(resume.b, 61, 12);
    const engine::Vec2 corner{3.0f, static_cast<float>(paused.height) * 0.5f};
    EXPECT_LT(PixelAt(paused, corner).Sum() + 60, PixelAt(hint, corner).Sum());
    engine.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, PauseWindowTest,
                         ::testing::Values(engine::ScreenSize{540, 960}, engine::ScreenSize{1080, 2400}),
                         [](const auto& size) { return std::to_string(size.param.width) + "x" + std::to_string(size.param.height); });

}  // namespace
