// The mazes of the level set, headless, at the phone and desktop screen shapes the game runs on:
// projected through the game's camera, the maze in play (walls, back plate, exit marks) and every
// ball in it lie inside the screen, turned any way, after the screen changed under it; a resize in
// the middle of play keeps every ball in play inside its maze. (The window test looks at pixels.)

#include <algorithm>
#include <limits>
#include <string>

#include "game/Sphere.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::LevelData;
using testsupport::GameRun;

const engine::ScreenSize kShapes[] = {{540, 960}, {1080, 2400}, {720, 1280}, {1280, 720}, {1920, 1080}};

std::string Name(const engine::ScreenSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The screen rectangle (pixels) that the active maze covers, balls and all.
struct Extent {
    float left = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest(), top = std::numeric_limits<float>::lowest();
    int points = 0;
    void Add(float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
        ++points;
    }
};

// Every mesh under the maze node: walls, back plate, exit marks and balls.
void AddMeshes(const engine::Node& node, const engine::Camera& camera, Extent& extent) {
    if (auto* filter = node.GetComponent<engine::MeshFilter>(); filter && filter->mesh) {
        for (const engine::Vec3& v : filter->mesh->Vertices()) {
            const engine::Vec3 p = camera.WorldToScreenPoint(node.TransformPoint(v));
            extent.Add(p.x, p.y);
        }
    }
    for (const engine::Node* child : node.Children()) AddMeshes(*child, camera, extent);
}

Extent ActiveMazeOnScreen(GameRun& run) {
    GameManager& game = run.Game();
    Extent extent;
    const engine::Camera* camera = engine::Camera::Main(run.Engine().GetScene());
    if (!camera || !game.ActiveMainLevelObject()) return extent;
    AddMeshes(*game.ActiveMainLevelObject(), *camera, extent);
    return extent;
}

void ExpectInside(const Extent& e, const engine::ScreenSize& s, const std::string& what) {
    ASSERT_GT(e.points, 0) << what;
    EXPECT_GE(e.left, 0.0f) << what;
    EXPECT_GE(e.bottom, 0.0f) << what;
    EXPECT_LE(e.right, static_cast<float>(s.width)) << what;
    EXPECT_LE(e.top, static_cast<float>(s.height)) << what;
    // Fitted, not lost in the middle: the maze spans most of the shorter side.
    const float shorter = static_cast<float>(std::min(s.width, s.height));
    EXPECT_GT(std::max(e.right - e.left, e.top - e.bottom), 0.4f * shorter) << what;
    // On a landscape screen the height is the limit: the maze stays below the HUD's band, the top
    // 14% of the screen.
    if (s.width > s.height) {
        EXPECT_LE(e.top, 0.86f * static_cast<float>(s.height)) << what;
    }
}

// A maze's outer wall and plate lie at its kind's size whatever its level file leaves out, so the
// first maze of each kind in the level set stands for all of its kind.
TEST(MazeFitsScreenTest, AMazeOfEachKindAndItsBallsFitEveryScreenShapeTurnedAnyWayAfterAResize) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(1);
    GameManager& game = run.Game();
    game.numBallsTotal = game.Tuning().maxNumBalls;
    for (const LevelData::Type kind : {LevelData::Type::Circle, LevelData::Type::Square, LevelData::Type::Triangle}) {
        int level = -1, object = -1;
        for (std::size_t i = 0; i < game.levelInfos.size() && level < 0; ++i) {
            auto& datas = game.levelInfos[i].LevelDatas;
            for (std::size_t k = 0; k < datas.size() && level < 0; ++k) {
                if (datas[k].LevelType() == kind) level = static_cast<int>(i), object = static_cast<int>(k);
            }
        }
        ASSERT_GE(level, 0) << "no maze of kind " << static_cast<int>(kind);
        run.Engine().Screen() = kShapes[0];
        game.Clear();
        game.StartLevel(level, object, game.numBallsTotal);
        run.Frames(1);
        const std::string where = "level " + std::to_string(level + 1) + ", maze " + std::to_string(object + 1);
        engine::Node* maze = game.ActiveMainLevelObject();
        for (const engine::ScreenSize& shape : kShapes) {
            run.Engine().Screen() = shape;
            run.Frames(1);
            // Turned, balls and all, every 15 degrees over 120: a square repeats itself every 90
            // degrees and a triangle every 120, and their corners come up or aside.
            for (int degrees = 0; degrees < 120; degrees += 15) {
                maze->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(degrees)});
                ExpectInside(ActiveMazeOnScreen(run), shape, where + " at " + Name(shape) + ", turned " + std::to_string(degrees));
            }
            maze->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        }
    }
}

TEST(MazeFitsScreenTest, AResizeInTheMiddleOfPlayKeepsEveryBallInPlayInsideItsMaze) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    GameManager& game = run.Game();
    game.Clear();
    game.numBallsTotal = game.Tuning().maxNumBalls;
    game.StartLevel(2, 0, game.numBallsTotal);  // a square maze, 150 balls
    run.Frames(90);                                      // they settle
    const float reach = game.Tuning().maze.squareLevelSize;
    for (const engine::ScreenSize& shape : {kShapes[3], kShapes[1], kShapes[4], kShapes[0]}) {
        SCOPED_TRACE(Name(shape));
        run.Engine().Screen() = shape;
        run.Frames(60);
        EXPECT_EQ(game.numBallsOut, 0);
        for (const auto& ball : game.activeSpheres) {
            const engine::Vec3 p = ball->GetNode()->LocalPosition();  // in the maze's own units
            EXPECT_LT(std::max(std::abs(p.x), std::abs(p.y)), reach) << "ball " << ball->Index;
            EXPECT_LT(std::abs(p.z), game.Tuning().maze.wallLength) << "ball " << ball->Index;
        }
        ExpectInside(ActiveMazeOnScreen(run), shape, "after the resize");
    }
}

}  // namespace
