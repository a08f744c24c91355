// The game scene in a real window (Xvfb and Mesa in the test script) at the phone and desktop
// shapes the game runs on, looked at as a player would: the pixels of the maze in play and of its
// balls (what changes when they are not drawn) lie fully inside the frame, on a window opened at
// that size and after the window is resized to it in the middle of play. The maze is the first
// triangle of the level set, the kind that reaches farthest from its axis, with a corner turned
// up and then aside. Set TW_GAME_SCREENSHOT_DIR to keep the PNGs for viewing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "game/Sphere.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowedGame.h"

namespace {

using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::LevelData;

constexpr float kFrame = 1.0f / 60.0f;
const engine::ScreenSize kShapes[] = {{540, 960}, {1080, 2400}, {720, 1280}, {1280, 720}, {1920, 1080}};

std::string Name(const engine::ScreenSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

class MazeFitsWindowTest : public ::testing::Test {
protected:
    // Opens the game at `size`; false (the test skipped) without a display.
    bool Open(const engine::ScreenSize& size) {
        game_ = testsupport::OpenWindowedGame(size, temp_.Path(), 5);
        if (!game_.skipReason.empty()) return false;
        EXPECT_TRUE(game_.engine) << game_.error;
        if (!game_.engine) return false;
        EXPECT_TRUE(game_.engine->LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName));
        Frames(1);  // the game starts its saved level
        GameManager& game = Game();
        for (std::size_t i = 0; i < game.levelInfos.size(); ++i) {
            if (game.levelInfos[i].LevelDatas[0].LevelType() == LevelData::Type::Triangle) {
                game.Clear();
                game.StartLevel(static_cast<int>(i), 0, game.numBallsTotal);
                triangleFound_ = true;
                break;
            }
        }
        EXPECT_TRUE(triangleFound_) << "no level starts with a triangle maze";
        Frames(30);  // the balls settle
        return true;
    }
    void TearDown() override {
        if (game_.engine) game_.engine->Shutdown();
    }

    GameManager& Game() { return *GameManager::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game_.engine->RunFrame(kFrame);
    }
    // Resizes the window and runs frames until the game sees the new size. The display server
    // answers in its own time (late on a busy machine), so this waits for the size rather than
    // for a number of frames; the minute only ends the wait for a server that never answers.
    bool ResizeTo(const engine::ScreenSize& size) {
        game_.window->SetSize(size.width, size.height);
        const auto failsafe = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (;;) {
            Frames(1);
            const engine::ScreenSize& now = game_.engine->Screen();
            if (now.width == size.width && now.height == size.height) return true;
            if (std::chrono::steady_clock::now() > failsafe) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    engine::ImageRgba Capture(const std::string& name) {
        const char* keep = std::getenv("TW_GAME_SCREENSHOT_DIR");
        const std::filesystem::path folder = keep ? std::filesystem::path(keep) : temp_.Path();
        const std::string path = (folder / name).string();
        game_.window->RequestScreenshot(path);
        Frames(1);
        EXPECT_TRUE(game_.window->ScreenshotTaken()) << game_.window->ScreenshotError();
        return engine::ImageFile::Load(path).value_or(engine::ImageRgba{});
    }

    // Switches the drawing of the maze in play (walls, balls and all under it) on or off.
    void DrawMaze(bool drawn) {
        GameManager& game = Game();
        engine::Node* maze = game.ActiveMainLevelObject();
        ASSERT_NE(maze, nullptr);
        SetDrawn(*maze, drawn);
    }
    static void SetDrawn(engine::Node& node, bool drawn) {
        if (auto* renderer = node.GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(drawn);
        for (engine::Node* child : node.Children()) SetDrawn(*child, drawn);
    }

    // Looks at the maze turned by `degrees` at the window's present size.
    void ExpectMazeInside(float degrees, const std::string& what) {
        GameManager& game = Game();
        game.ActiveMainLevelObject()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
        const engine::ImageRgba shown = Capture(what + ".png");
        DrawMaze(false);
        const engine::ImageRgba bare = Capture(what + "-bare.png");
        DrawMaze(true);
        ASSERT_EQ(shown.width, game_.engine->Screen().width) << what;
        ASSERT_EQ(bare.width, shown.width) << what;
        ASSERT_EQ(bare.height, shown.height) << what;

        // The maze's pixels: those that change by more than a faint step of the sky when it goes.
        const int w = shown.width, h = shown.height;
        auto changed = [&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u;
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(shown.pixels[i + c]) - int(bare.pixels[i + c])));
            return d > 24;
        };
        int left = w, right = -1, top = h, bottom = -1, count = 0, onEdge = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!changed(x, y)) continue;
                ++count;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) ++onEdge;
            }
        }
        EXPECT_EQ(onEdge, 0) << what << ": maze pixels on the frame's edge (cut off)";
        EXPECT_GT(count, w * h / 50) << what;
        // Fitted, not lost in the middle: it spans most of the shorter side.
        EXPECT_GT(std::max(right - left, bottom - top), std::min(w, h) * 6 / 10) << what;

        // Every ball is drawn, where the camera puts it, inside the frame.
        const engine::Camera* camera = engine::Camera::Main(game_.engine->GetScene());
        ASSERT_NE(camera, nullptr);
        int ballsSeen = 0;
        for (const auto& ball : game.activeSpheres) {
            const engine::Vec3 p = camera->WorldToScreenPoint(ball->GetNode()->WorldPosition());
            const int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
            ASSERT_TRUE(x >= 2 && y >= 2 && x < w - 2 && y < h - 2) << what << ": ball " << ball->Index << " off the frame";
            if (changed(x, y)) ++ballsSeen;
        }
        // (A ball may hide behind another in its layer; most are seen.)
        EXPECT_GE(ballsSeen, static_cast<int>(game.activeSpheres.size()) / 2) << what;
    }

    testsupport::TempDir temp_;
    testsupport::WindowedGame game_;
    bool triangleFound_ = false;
};

TEST_F(MazeFitsWindowTest, MazeFitsTheFrameAtEveryScreenShapeItOpensAt) {
    for (const engine::ScreenSize& shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        TearDown();
        game_ = {};
        if (!Open(shape)) GTEST_SKIP() << "no display";
        ASSERT_EQ(game_.engine->Screen().width, shape.width);
        ExpectMazeInside(0.0f, "maze-fits-" + Name(shape) + "-corner-up");
        ExpectMazeInside(90.0f, "maze-fits-" + Name(shape) + "-corner-aside");
    }
}

TEST_F(MazeFitsWindowTest, MazeFitsTheFrameAfterEveryResizeInTheMiddleOfPlay) {
    if (!Open(kShapes[0])) GTEST_SKIP() << "no display";
    for (const engine::ScreenSize& shape : {kShapes[3], kShapes[1], kShapes[4], kShapes[2], kShapes[0]}) {
        SCOPED_TRACE(Name(shape));
        ASSERT_TRUE(ResizeTo(shape)) << "the window did not take the size";
        ExpectMazeInside(0.0f, "maze-fits-resized-" + Name(shape) + "-corner-up");
        ExpectMazeInside(90.0f, "maze-fits-resized-" + Name(shape) + "-corner-aside");
    }
}

}  // namespace
