// The next level is built while the level-complete popup shows, switched off: nothing of it
// collides or is drawn behind the popup, and the level that starts when the popup closes is the
// stack a direct start builds, switched on without merging a batch again.

#include <fstream>
#include <sstream>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using testsupport::GameRun;

constexpr int kLevelBefore = 4;  // level 5: one square maze; level 6 (index 5): a circle, then a triangle

void WriteSave(const std::filesystem::path& folder, int level) {
    std::ofstream(folder / "save.json") << "{\"game\":{\"activeLevelIndex\":" << level
                                        << ",\"activeLevelObjIndex\":0,\"numSpheresTotal\":15,\"numSpheresOut\":0,"
                                           "\"score\":0,\"numLevelsLeftTillBallIncrease\":10}}";
}

// Every node of a tree with its placement and what it carries, one line each.
void Describe(const engine::Node& node, std::ostringstream& out, int depth = 0) {
    const engine::Vec3 p = node.LocalPosition(), e = node.LocalEulerAngles(), s = node.LocalScale();
    out << std::string(static_cast<std::size_t>(depth), ' ') << node.Name() << (node.ActiveSelf() ? "" : " (off)") << " "
        << p.x << "," << p.y << "," << p.z << " " << e.x << "," << e.y << "," << e.z << " " << s.x << "," << s.y << ","
        << s.z;
    for (const auto& component : node.Components()) {
        if (dynamic_cast<const engine::Collider*>(component.get())) out << " collider";
        if (dynamic_cast<const engine::MeshRenderer*>(component.get())) out << " renderer";
    }
    out << "\n";
    for (const engine::Node* child : node.Children()) Describe(*child, out, depth + 1);
}

std::string DescribeStack(GameRun& run) {
    std::ostringstream out;
    if (const engine::Node* root = run.Game().activeLevelContainer.Get()) Describe(*root, out);
    return out.str();
}

int LevelContainers(GameRun& run) {
    int n = 0;
    for (const engine::Node* child : run.Engine().GetScene().Root()->Children()) n += child->Name() == "level-container";
    return n;
}

// Completes the level in play; the popup shows.
void Complete(GameRun& run) {
    auto& game = run.Game();
    const int objects = static_cast<int>(game.activeLevel->LevelDatas.size());
    for (int k = 0; k < objects; ++k) game.NextLevelObject();
    ASSERT_TRUE(run.Popup().isShowing);
}

TEST(NextLevelTest, IsBuiltBehindThePopupSwitchedOffAndStartsAsADirectStartBuildsIt) {
    std::string direct;
    engine::PhysicsWorld::Counts directCounts;
    {
        testsupport::TempDir dir;
        WriteSave(dir.Path(), kLevelBefore + 1);
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Open());
        run.Frames(2);
        direct = DescribeStack(run);
        directCounts = engine::PhysicsWorld::Of(run.Engine())->GetCounts();
    }

    testsupport::TempDir dir;
    WriteSave(dir.Path(), kLevelBefore);
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    Complete(run);
    run.Frames(1);
    const engine::PhysicsWorld::Counts before = engine::PhysicsWorld::Of(run.Engine())->GetCounts();
    const long long trianglesBefore = run.Render().Stats().triangles;
    run.Frames(20);  // the preparation is done in fewer
    EXPECT_EQ(LevelContainers(run), 2);
    const engine::PhysicsWorld::Counts behind = engine::PhysicsWorld::Of(run.Engine())->GetCounts();
    EXPECT_EQ(behind.worldObjects, before.worldObjects);
    EXPECT_EQ(behind.triggers, before.triggers);
    EXPECT_EQ(run.Render().Stats().triangles, trianglesBefore);

    run.Popup().Hide(false);
    run.Frames(1);
    EXPECT_EQ(run.Render().Stats().batchRebuilds, 0);
    run.Frames(1);
    EXPECT_EQ(DescribeStack(run), direct);
    EXPECT_EQ(LevelContainers(run), 1);
    const engine::PhysicsWorld::Counts after = engine::PhysicsWorld::Of(run.Engine())->GetCounts();
    EXPECT_EQ(after.worldObjects, directCounts.worldObjects);
    EXPECT_EQ(after.staticGroups, directCounts.staticGroups);
    EXPECT_EQ(after.triggers, directCounts.triggers);
    EXPECT_EQ(after.bodies, directCounts.bodies);
}

// A screen that changed behind the popup: the stack prepared for the old one is thrown away and the
// level is built for the new one.
TEST(NextLevelTest, PreparedForAnotherScreenIsThrownAway) {
    testsupport::TempDir dir;
    WriteSave(dir.Path(), kLevelBefore);
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    Complete(run);
    run.Frames(20);
    const engine::ScreenSize old = run.Engine().Screen();
    run.Engine().Screen() = {old.width * 2, old.height};
    run.Popup().Hide(false);
    run.Frames(2);
    EXPECT_EQ(LevelContainers(run), 1);
    auto& game = run.Game();
    ASSERT_FALSE(game.activeLevelObjs.empty());
    const engine::Vec3 scale = game.activeLevelObjs.front().levelContainer->LocalScale();
    EXPECT_FLOAT_EQ(scale.x, Quarrytone::Tumblewick::LevelBuilder::AspectScale(run.Engine().Screen(),
                                                                                game.Tuning().maze.designAspectRatio));
}

}  // namespace
