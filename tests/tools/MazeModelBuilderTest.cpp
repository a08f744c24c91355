// The level tool's walls are the game's walls: for mazes of each kind, the outlines the tool
// computes are exactly the cross-sections of the wall pieces the level builder makes in a
// headless scene (c1..c4 are the first four vertices of each piece's mesh).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/TempDir.h"
#include "tools/level/MazeModel.h"

namespace {

using engine::Node;
using engine::Vec2;
using Quarrytone::Tumblewick::LevelBuilder;
using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::LevelInfo;
using Quarrytone::Tumblewick::MazeModel;
using Quarrytone::Tumblewick::MazeSettings;

// Outlines of the built pieces in the maze node's frame.
void CollectPieces(const Node& node, Vec2 offset, std::vector<MazeModel::Quad>& out) {
    for (const Node* child : node.Children()) {
        if (child->Name() == "triangle-container") {
            // Pieces may sit below nested containers, so the containers' positions add up on the
            // way down: one at (1, 2) holding a vertex at (0.5, 0) gives (1.5, 2). Only
            // translation is carried; a container that was rotated or scaled would need more than
            // this sum.
            CollectPieces(*child, offset + Vec2(child->LocalPosition()), out);
        } else if (child->Name() == "wall-piece") {
            const auto* filter = child->GetComponent<engine::MeshFilter>();
            // The checks run left to right, so a missing filter or mesh fails here before its
            // vertices are read. A fatal assertion needs a void function and leaves only this
            // call; the callers above carry on, with the test already marked as failed.
            ASSERT_TRUE(filter && filter->mesh && filter->mesh->Vertices().size() >= 4);
            const auto& v = filter->mesh->Vertices();
            out.push_back({Vec2(v[0]) + offset, Vec2(v[1]) + offset, Vec2(v[2]) + offset, Vec2(v[3]) + offset});
        }
    }
}

// Corners are compared in order, so the same outline listed from a different starting corner does
// not match. The tolerance absorbs float rounding between the two calculations.
bool Same(const MazeModel::Quad& a, const MazeModel::Quad& b) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (glm::length(a[i] - b[i]) > 1e-4f) return false;
    }
    return true;
}

TEST(MazeModelBuilderTest, ToolOutlinesEqualTheBuiltPieces) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    MazeSettings settings;
    settings.circleInnerSize = 2.0f;
    settings.circleSmoothness = 2.5f;  // a partial last piece per section
    settings.triangleLevelSize = 6.5f;
    const char* files[] = {
        R"({"levelType":0,"numInnerRings":2,"numStraightWalls":5,"removedCircleSections":"0_1_3_4_2_2",
            "removedStraightSections":"0_0_2_4"})",
        R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":2,"removedVertSections":"0_1_6_5_3_3",
            "removedHorSections":"2_0_4_6_1_3"})",
        R"({"levelType":2,"innerTriangleSize":3,"numOuterTriangles":1,"removedLeftWalls":"0_0_2_3_1_2",
            "removedRightWalls":"1_3_5_5","removedBottomWalls":"0_2_3_4"})",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        LevelBuilder builder(engine.GetScene());
        builder.settings = settings;
        builder.wallMaterial = engine::Material::MakeLit({1, 1, 1});
        LevelInfo info;
        info.levelFiles.push_back(LevelFile::FromText("l.json", text));
        info.Prepare(1);
        const LevelBuilder::Result built = builder.CreateLevelObjects(info, 0, {1080, 1920});
        std::vector<MazeModel::Quad> fromBuilder;
        CollectPieces(*built.levelObjects.at(0).mainLevelObject.Get(), Vec2(0.0f), fromBuilder);

        LevelData level(LevelFile::FromText("l.json", text));
        const std::optional<MazeModel> maze = MazeModel::Build(level, settings);
        ASSERT_TRUE(maze);
        const std::vector<MazeModel::Quad> fromTool = maze->BuiltPieces();
        // Equal counts let the one-way search below prove both directions: once each tool outline
        // has its own piece, no built piece is left over.
        ASSERT_EQ(fromTool.size(), fromBuilder.size());
        // A matched piece is used up, so two identical outlines need two built pieces.
        std::vector<bool> used(fromBuilder.size(), false);
        for (const MazeModel::Quad& quad : fromTool) {
            bool found = false;
            for (std::size_t i = 0; i < fromBuilder.size() && !found; ++i) {
                if (!used[i] && Same(quad, fromBuilder[i])) used[i] = found = true;
            }
            EXPECT_TRUE(found) << "no built piece at (" << quad[0].x << ", " << quad[0].y << ")";
        }
        // All rounds share one engine and scene, so this maze is taken down before the next is
        // built.
        built.levelContainer.Get()->Destroy();
        engine.RunFrame(0.0f);
    }
}

}  // namespace
