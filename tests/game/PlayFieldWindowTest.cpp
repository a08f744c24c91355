// The play field in a real window (Xvfb, Mesa), judged as a player would see it:
//  - the walls of the first maze stand out from what lies behind them by at least 3 : 1 (WCAG
//    relative luminance) on every shipped sky, measured from screenshots with the walls shown,
//    hidden, and drawn in a key colour that marks exactly their pixels;
//  - the exits are marked where the maze's outer wall is open (the openings as the level tool
//    finds them from the level file), not where it is closed, and the marks turn with the maze.
// Set TW_GAME_SCREENSHOT_DIR to keep the PNGs for viewing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "level/BackPlateGeometry.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/ColourVision.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowedGame.h"
#include "tools/level/MazeModel.h"

namespace {

using engine::ImageRgba;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::MazeModel;

constexpr float kFrame = 1.0f / 60.0f;

class PlayFieldWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = testsupport::OpenWindowedGame({540, 960}, temp_.Path(), 3);
        if (!game_.skipReason.empty()) GTEST_SKIP() << game_.skipReason;
        ASSERT_TRUE(game_.engine) << game_.error;
        ASSERT_TRUE(game_.engine->LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName));
        for (int i = 0; i < 90; ++i) game_.engine->RunFrame(kFrame);  // level 1's balls settle
        manager_ = GameManager::Instance();
        ASSERT_TRUE(manager_);
        maze_ = manager_->ActiveMainLevelObject();
        ASSERT_TRUE(maze_);
    }
    void TearDown() override {
        if (game_.engine) game_.engine->Shutdown();
    }

    // The frame as it stands: no time passes, so nothing moves between shots.
    ImageRgba Shot(const std::string& name) {
        const char* keep = std::getenv("TW_GAME_SCREENSHOT_DIR");
        const std::string path = ((keep ? std::filesystem::path(keep) : temp_.Path()) / name).string();
        game_.window->RequestScreenshot(path);
        game_.engine->RunFrame(0.0f);
        EXPECT_TRUE(game_.window->ScreenshotTaken()) << game_.window->ScreenshotError();
        return engine::ImageFile::Load(path).value_or(ImageRgba{});
    }
    static const std::uint8_t* At(const ImageRgba& image, int x, int y) {
        return &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4];
    }
    // The image pixel under a point of the maze's plane at depth z (its own space).
    bool PixelOf(const ImageRgba& image, Vec2 mazePoint, float z, int& x, int& y) const {
        const Vec3 world = Vec3(maze_->WorldMatrix() * engine::Vec4(mazePoint, z, 1.0f));
        const Vec3 screen = engine::Camera::Main(game_.engine->GetScene())->WorldToScreenPoint(world);
        x = static_cast<int>(screen.x);
        y = image.height - 1 - static_cast<int>(screen.y);
        return x >= 0 && y >= 0 && x < image.width && y < image.height;
    }
    // The exits' orange, also where a wall's shadow darkens it.
    static bool IsExitMark(const std::uint8_t* p) {
        return p[0] > 90 && p[0] > p[1] * 1.3f && p[1] > p[2] * 1.3f;
    }
    std::vector<engine::MeshRenderer*> WallRenderers() const {
        std::vector<engine::MeshRenderer*> out;
        std::vector<Node*> open{maze_};
        while (!open.empty()) {
            Node* node = open.back();
            open.pop_back();
            if (node->Name() == "wall-piece") out.push_back(node->GetComponent<engine::MeshRenderer>());
            for (Node* child : node->Children()) open.push_back(child);
        }
        return out;
    }

    testsupport::TempDir temp_;
    testsupport::WindowedGame game_;
    GameManager* manager_ = nullptr;
    Node* maze_ = nullptr;
};

TEST_F(PlayFieldWindowTest, WallContrastAgainstWhatLiesBehindIsAtLeastThreeToOneOnEverySky) {
    const std::vector<engine::MeshRenderer*> walls = WallRenderers();
    ASSERT_GT(walls.size(), 20u);
    const std::shared_ptr<engine::Material> wallMaterial = walls.front()->GetMaterial();
    auto key = std::make_shared<engine::Material>(engine::ShadingKind::Unlit, engine::Rgba(1.0f, 0.0f, 1.0f));
    engine::RenderSystem* render = engine::RenderSystem::Of(*game_.engine);
    ASSERT_GE(manager_->skyboxes.size(), 4u);

    for (std::size_t s = 0; s < manager_->skyboxes.size(); ++s) {
        SCOPED_TRACE(testing::Message() << "sky " << s);
        render->Settings().skyMaterial = manager_->skyboxes[s];
        const std::string sky = "sky-" + std::to_string(s);
        const ImageRgba shown = Shot("wall-contrast-" + sky + "-shown.png");
        for (auto* r : walls) r->SetEnabled(false);
        const ImageRgba hidden = Shot("wall-contrast-" + sky + "-hidden.png");
        for (auto* r : walls) {
            r->SetEnabled(true);
            r->SetMaterial(key);
        }
        const ImageRgba keyed = Shot("wall-contrast-" + sky + "-key.png");
        for (auto* r : walls) r->SetMaterial(wallMaterial);
        ASSERT_GT(shown.width, 0);
        ASSERT_EQ(hidden.pixels.size(), shown.pixels.size());
        ASSERT_EQ(keyed.pixels.size(), shown.pixels.size());

        // Wall pixels: the key colour there and all around (edge pixels, blended by the
        // multisampling with what lies behind, are left out).
        const auto isKey = [&](int x, int y) {
            const std::uint8_t* p = At(keyed, x, y);
            return p[0] > 250 && p[1] < 5 && p[2] > 250;
        };
        std::vector<float> ratios;
        for (int y = 1; y + 1 < shown.height; ++y) {
            for (int x = 1; x + 1 < shown.width; ++x) {
                bool inside = true;
                for (int dy = -1; dy <= 1 && inside; ++dy) {
                    for (int dx = -1; dx <= 1 && inside; ++dx) inside = isKey(x + dx, y + dy);
                }
                if (!inside) continue;
                const std::uint8_t* a = At(shown, x, y);
                const std::uint8_t* b = At(hidden, x, y);
                ratios.push_back(testsupport::ContrastRatio(
                    testsupport::RelativeLuminance(testsupport::FromBytes(a[0], a[1], a[2])),
                    testsupport::RelativeLuminance(testsupport::FromBytes(b[0], b[1], b[2]))));
            }
        }
        ASSERT_GT(ratios.size(), 5000u);  // the first maze's walls cover a good part of the screen
        std::sort(ratios.begin(), ratios.end());
        const float lowest = ratios.front();
        const float median = ratios[ratios.size() / 2];
        std::printf("sky %zu: %zu wall pixels, contrast lowest %.2f : 1, 1st percentile %.2f : 1, median %.2f : 1\n", s,
                    ratios.size(), lowest, ratios[ratios.size() / 100], median);
        EXPECT_GE(lowest, 3.0f);
    }
}

TEST_F(PlayFieldWindowTest, ExitMarkersAreDrawnWhereTheOuterWallOpensAndTurnWithTheMaze) {
    ASSERT_TRUE(manager_->activeLevel);
    auto& level = manager_->activeLevel->LevelDatas.at(0);
    const auto& settings = manager_->Tuning().maze;
    std::string error;
    const std::optional<MazeModel> model = MazeModel::Build(level, settings, &error);
    ASSERT_TRUE(model) << error;
    // Points along the outer wall's line: across the ways out, and on the closed border.
    std::vector<Vec2> open, closed;
    for (const MazeModel::Wall& wall : model->Walls()) {
        if (wall.roomA != model->Outside() && wall.roomB != model->Outside()) continue;
        for (const MazeModel::Quad& q : wall.pieces) (wall.removed ? open : closed).push_back((q[0] + q[1] + q[2] + q[3]) * 0.25f);
    }
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(closed.empty());
    const float z = Quarrytone::Tumblewick::BackPlateGeometry::MarkerZ(settings);

    const auto marked = [&](const ImageRgba& image, const std::vector<Vec2>& points) {
        int count = 0;
        for (const Vec2& p : points) {
            int x = 0, y = 0;
            if (PixelOf(image, p, z, x, y) && IsExitMark(At(image, x, y))) ++count;
        }
        return count;
    };
    const ImageRgba upright = Shot("exit-markers-upright.png");
    ASSERT_GT(upright.width, 0);
    EXPECT_GE(marked(upright, open), static_cast<int>(open.size() * 9 / 10));
    EXPECT_EQ(marked(upright, closed), 0);

    // A quarter turn: the marks go along with the opening.
    std::vector<std::pair<int, int>> before;
    for (const Vec2& p : open) {
        int x = 0, y = 0;
        if (PixelOf(upright, p, z, x, y)) before.emplace_back(x, y);
    }
    maze_->SetLocalEulerAngles(maze_->LocalEulerAngles() + Vec3(0.0f, 0.0f, 90.0f));
    const ImageRgba turned = Shot("exit-markers-turned.png");
    EXPECT_GE(marked(turned, open), static_cast<int>(open.size() * 9 / 10));
    EXPECT_EQ(marked(turned, closed), 0);
    int stillMarked = 0;
    for (const auto& [x, y] : before) stillMarked += IsExitMark(At(turned, x, y));
    EXPECT_LE(stillMarked, static_cast<int>(before.size() / 10));  // where the opening was, a wall now
}

}  // namespace
