// The "Main" scene in a real window (under Xvfb in the test script): a screenshot of a level in
// play, one of the level-complete popup, and the set's last level ending on the set-complete
// screen, checked for what a player sees. Set TW_GAME_SCREENSHOT_DIR to keep the PNGs for viewing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/MainScene.h"
#include "app/SceneRegistry.h"
#include "framework/PopupManager.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopServices.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowSystem.h"
#include "screens/SetCompletePopup.h"
#include "tests/game/MainSceneFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowedGame.h"

namespace {

struct Rgb {
    int r, g, b;
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
    // A maze wall's lit top: pale and nearly grey, where the first sky behind the middle of the
    // screen is a warm peach (red well above blue), so the backdrop alone never counts.
    bool IsLitWall() const {
        return r > 200 && g > 200 && b > 200 && std::max({r, g, b}) - std::min({r, g, b}) < 30;
    }
};

// (x, y) in canvas units of a 1080 x 1920 layout, y up from the bottom.
Rgb PixelAtUnits(const engine::ImageRgba& image, float xUnits, float yUnits) {
    const float scale = static_cast<float>(image.width) / 1080.0f;
    const int x = static_cast<int>(xUnits * scale);
    const int y = image.height - 1 - static_cast<int>(yUnits * scale);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

TEST(MainSceneWindowTest, LevelInPlayAndLevelCompletePopup) {
    testsupport::TempDir temp;
    testsupport::WindowedGame windowedGame = testsupport::OpenWindowedGame({540, 960}, temp.Path(), 3);
    if (!windowedGame.skipReason.empty()) GTEST_SKIP() << windowedGame.skipReason;
    ASSERT_TRUE(windowedGame.engine) << windowedGame.error;
    engine::Engine& engine = *windowedGame.engine;
    engine::WindowSystem* windowSystem = windowedGame.window;
    const engine::WindowMetrics metrics = windowSystem->Metrics();
    ASSERT_TRUE(engine.LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName));

    const char* keep = std::getenv("TW_GAME_SCREENSHOT_DIR");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : temp.Path();
    auto capture = [&](const std::string& name) {
        const std::string path = (folder / name).string();
        windowSystem->RequestScreenshot(path);
        engine.RunFrame(testsupport::kFrame);
        EXPECT_TRUE(windowSystem->ScreenshotTaken()) << windowSystem->ScreenshotError();
        auto image = engine::ImageFile::Load(path);
        EXPECT_TRUE(image);
        return image.value_or(engine::ImageRgba{});
    };

    for (int i = 0; i < 60; ++i) engine.RunFrame(testsupport::kFrame);  // the balls settle
    const engine::ImageRgba play = capture("main-level-in-play.png");
    ASSERT_EQ(play.width, metrics.drawableWidth);
    // The HUD bar is a darker band over the sky at the top.
    const Rgb bar = PixelAtUnits(play, 50.0f, 1766.0f);
    const Rgb sky = PixelAtUnits(play, 15.0f, 1766.0f);
    EXPECT_LT(bar.Luma() + 30, sky.Luma());
    // The light maze walls around the centre and the red first balls inside them.
    int wallPixels = 0, ballPixels = 0;
    for (float y = 560.0f; y < 1360.0f; y += 4.0f) {
        for (float x = 140.0f; x < 940.0f; x += 4.0f) {
            const Rgb p = PixelAtUnits(play, x, y);
            if (p.IsLitWall()) ++wallPixels;
            if (p.r > 150 && p.r > p.g + 60 && p.r > p.b + 60) ++ballPixels;
        }
    }
    EXPECT_GT(wallPixels, 1500);
    EXPECT_GT(ballPixels, 20);

    // Play the level out with a drag around the centre, as a player would.
    auto* popup = Quarrytone::PopupManager::Instance()->GetPopupById(Quarrytone::Tumblewick::kLevelCompletePopupId);
    float angle = 0.0f;
    for (int i = 0; i < 60 * 120 && !popup->isShowing; ++i) {
        angle += 110.0f * testsupport::kFrame;
        const engine::Vec2 p = autoplay::AutoPlayer::PointerOnCircle(metrics.drawableWidth, metrics.drawableHeight,
                                                                0.3f * static_cast<float>(metrics.drawableWidth), angle);
        if (engine.Input().pointerHeld) engine.Input().MovePointer(p); else engine.Input().PressPointer(p);
        engine.RunFrame(testsupport::kFrame);
    }
    engine.Input().ReleasePointer();
    ASSERT_TRUE(popup->isShowing);
    for (int i = 0; i < 40; ++i) engine.RunFrame(testsupport::kFrame);  // past the zoom
    const engine::ImageRgba done = capture("main-level-complete.png");
    // The white card in the middle, the accent ribbon at its top, the game dimmed around it.
    const Rgb card = PixelAtUnits(done, 200.0f, 600.0f);
    EXPECT_GT(card.r, 235);
    EXPECT_GT(card.g, 235);
    EXPECT_GT(card.b, 235);
    const Rgb ribbon = PixelAtUnits(done, 150.0f, 1440.0f);
    EXPECT_NEAR(ribbon.r, 255, 12);
    EXPECT_NEAR(ribbon.g, 138, 12);
    EXPECT_NEAR(ribbon.b, 61, 12);
    EXPECT_LT(PixelAtUnits(done, 15.0f, 1000.0f).Luma() + 40, PixelAtUnits(play, 15.0f, 1000.0f).Luma());
    engine.Shutdown();
}

// A record written in the last flight of the set's last level: the game opens on its
// level-complete popup, and closing that shows the set-complete screen before the set starts again.
TEST(MainSceneWindowTest, TheSetsLastLevelEndsOnTheSetCompleteScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    testsupport::TempDir temp;
    int levels = 0, lastObject = 0;
    {
        testsupport::GameRun probe(temp.Path());
        ASSERT_TRUE(probe.Open());
        levels = static_cast<int>(probe.Game().levelInfos.size());
        lastObject = static_cast<int>(probe.Game().levelInfos.back().levelFiles.size()) - 1;
    }
    std::ofstream(temp.Path() / "save.json")
        << "{\"game\":{\"activeLevelIndex\":" << levels - 1 << ",\"activeLevelObjIndex\":" << lastObject
        << ",\"numSpheresTotal\":30,\"numSpheresOut\":30,\"score\":900,\"numLevelsLeftTillBallIncrease\":4,"
        << "\"numLevelsCompleted\":" << levels - 1 << "}}";

    testsupport::WindowedGame windowedGame = testsupport::OpenWindowedGame({540, 960}, temp.Path(), 3);
    if (!windowedGame.skipReason.empty()) GTEST_SKIP() << windowedGame.skipReason;
    ASSERT_TRUE(windowedGame.engine) << windowedGame.error;
    engine::Engine& engine = *windowedGame.engine;
    engine::WindowSystem* windowSystem = windowedGame.window;
    ASSERT_TRUE(engine.LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName));
    const char* keep = std::getenv("TW_GAME_SCREENSHOT_DIR");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : temp.Path();
    auto capture = [&](const std::string& name) {
        const std::string path = (folder / name).string();
        windowSystem->RequestScreenshot(path);
        engine.RunFrame(testsupport::kFrame);
        EXPECT_TRUE(windowSystem->ScreenshotTaken()) << windowSystem->ScreenshotError();
        return engine::ImageFile::Load(path).value_or(engine::ImageRgba{});
    };

    auto* popups = Quarrytone::PopupManager::Instance();
    auto* levelComplete = static_cast<Quarrytone::Tumblewick::LevelCompletePopup*>(
        popups->GetPopupById(Quarrytone::Tumblewick::kLevelCompletePopupId));
    auto* setComplete = static_cast<Quarrytone::Tumblewick::SetCompletePopup*>(
        popups->GetPopupById(Quarrytone::Tumblewick::kSetCompletePopupId));
    ASSERT_NE(setComplete, nullptr);
    for (int i = 0; i < 40; ++i) engine.RunFrame(testsupport::kFrame);  // past the zoom
    ASSERT_TRUE(levelComplete->isShowing);
    EXPECT_EQ(levelComplete->setProgressText->GetText(), std::to_string(levels) + " / " + std::to_string(levels));
    capture("main-last-level-complete.png");

    levelComplete->Hide(false);
    for (int i = 0; i < 40; ++i) engine.RunFrame(testsupport::kFrame);
    ASSERT_TRUE(setComplete->isShowing);
    EXPECT_EQ(setComplete->nextText->GetText(), "LEVEL " + std::to_string(levels + 1) + " STARTS THE SET AGAIN");
    const engine::ImageRgba screen = capture("main-set-complete.png");
    // The white card with the accent ribbon at its top, over the dimmed game.
    const Rgb card = PixelAtUnits(screen, 200.0f, 800.0f);
    EXPECT_GT(card.r, 235);
    EXPECT_GT(card.g, 235);
    EXPECT_GT(card.b, 235);
    const Rgb ribbon = PixelAtUnits(screen, 150.0f, 1360.0f);
    EXPECT_NEAR(ribbon.r, 255, 12);
    EXPECT_NEAR(ribbon.g, 138, 12);
    EXPECT_NEAR(ribbon.b, 61, 12);

    setComplete->Hide(false);
    for (int i = 0; i < 40; ++i) engine.RunFrame(testsupport::kFrame);
    Quarrytone::Tumblewick::GameManager& game = *Quarrytone::Tumblewick::GameManager::Instance();
    EXPECT_TRUE(game.isLevelActive);
    EXPECT_EQ(game.activeLevelIndex, 0);
    EXPECT_EQ(game.levelNumberText->GetText(), "LEVEL " + std::to_string(levels + 1));
    capture("main-set-again.png");
    engine.Shutdown();
}

}  // namespace
