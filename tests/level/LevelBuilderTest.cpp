// Level assembly in a headless scene: the stack's node tree and placements, the aspect scale, the
// edge plates and exit triggers, wall pieces and the piece counts of the example mazes, and the
// back plate and exit markers beside the walls.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/BackPlateGeometry.h"
#include "level/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Node;
using engine::Vec3;
using Quarrytone::Tumblewick::LevelBuilder;
using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::LevelInfo;

// Absolute tolerance per component. Expected values such as 0.8205128 are rounded decimals and the
// built ones are floats, so exact comparison would fail.
constexpr float kTol = 1e-4f;

const char* kCircle = R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 4})";
// The grid is 2 + 2 x 3 = 8 cells a side around a middle room of 2 x 2 cells. Over a border of 10
// units that makes a cell 1.25 wide.
const char* kSquare = R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 3})";
const char* kTriangle = R"({"levelType": 2, "innerTriangleSize": 3, "numOuterTriangles": 1})";

// Uses EXPECT, not ASSERT, so a mismatch in one component still lets the others be reported and
// the test go on.
void ExpectVec(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// Looks at direct children only and keeps their order. Tests rely on both: they index the result
// by creation order, and wall pieces of a triangle maze are not found from the maze node because
// they hang one level deeper.
std::vector<Node*> ChildrenNamed(const Node& parent, const std::string& name) {
    std::vector<Node*> out;
    for (Node* child : parent.Children()) {
        if (child->Name() == name) out.push_back(child);
    }
    return out;
}

// Each test gets a fresh engine, scene and builder. Level() turns JSON texts into a LevelInfo,
// CreateLevelObjects builds the node stack from it, and the tests then read the returned nodes and
// the triggers that the hook recorded during the build.
class LevelBuilderTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: the engine needs this folder's path, the scene
    // reference needs the engine and the builder needs the scene. Reordering them would use
    // members before they are constructed.
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::Scene& scene = engine.GetScene();
    LevelBuilder builder{scene};
    Node* cylinder = nullptr;
    // Filled in creation order, six entries per level object, and never emptied by a build. A test
    // that builds more than once and indexes from 0 must clear it first. The node pointers are not
    // owned and hold only while their stack exists.
    std::vector<std::pair<Node*, int>> triggers;  // as reported to the hook

    void SetUp() override {
        builder.wallMaterial = engine::Material::MakeLit({0.5f, 0.5f, 0.5f});
        cylinder = scene.CreateNode("receptacle");
        // Scale and rotation differ from the defaults, so the stack test can tell a receptacle
        // that copied the template's transform from a plain new node.
        cylinder->SetLocalScale({2.0f, 0.5f, 2.0f});
        cylinder->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        // The template stays inactive, while the stack test expects an active copy. The builder
        // therefore has to activate the copy itself.
        cylinder->SetActive(false);
        builder.cylinderTemplate = cylinder;
        // The capture of this is sound because the builder holding the callback is a member of the
        // same fixture.
        builder.onExitTriggerCreated = [this](Node& trigger, int index) { triggers.emplace_back(&trigger, index); };
    }

    // Texts become files named levels/l0.json, levels/l1.json and so on in stack order. The
    // broken-file test looks for such a name in the log.
    static LevelInfo Level(std::vector<std::string> texts) {
        LevelInfo info;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            info.levelFiles.push_back(LevelFile::FromText("levels/l" + std::to_string(i) + ".json", texts[i]));
        }
        info.Prepare(1);
        return info;
    }

    // Wall pieces built for the only level object of a one-file level.
    std::size_t PiecesOf(const std::string& text) {
        LevelInfo level = Level({text});
        // 1080 x 1920 is exactly 9:16, so the aspect scale is 1. The count comes from the returned
        // stack and not from the scene, so stacks left by earlier calls do not add to it.
        const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 1920});
        Node* maze = built.levelObjects.at(0).mainLevelObject.Get();
        // Triangle walls are children of this inner container. Without the switch each triangle
        // maze would count as 0 pieces.
        if (Node* container = maze->FindChild("triangle-container")) maze = container;
        return ChildrenNamed(*maze, "wall-piece").size();
    }
};

// The root is raised by 15 per level object above the active one: index 1 gives rootY 15, and the
// three objects stand at world y 15, 0 and -15. The angles are rotations about x, 0 for the active
// maze and 90 for the others.
struct StackCase {
    int activeIndex;
    float rootY;
    float angles[3];
};

TEST_F(LevelBuilderTest, TheStackIsPlacedWithTheActiveLevelObjectAtTheOrigin) {
    const StackCase cases[] = {{1, 15.0f, {90, 0, 90}}, {0, 0.0f, {0, 90, 90}}};
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.activeIndex);
        LevelInfo level = Level({kCircle, kSquare, kTriangle});
        const LevelBuilder::Result built = builder.CreateLevelObjects(level, c.activeIndex, {1080, 1920});
        Node* root = built.levelContainer.Get();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), "level-container");
        EXPECT_EQ(root->Parent(), nullptr);
        ExpectVec(root->WorldPosition(), {0, c.rootY, 0}, "root");
        ASSERT_EQ(built.levelObjects.size(), 3u);

        const std::vector<Node*> containers = ChildrenNamed(*root, "level-object-container");
        ASSERT_EQ(containers.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const float localY = -15.0f * static_cast<float>(k);
            Node* container = built.levelObjects[k].levelContainer.Get();
            Node* maze = built.levelObjects[k].mainLevelObject.Get();
            // The result list and the hierarchy must agree in order, since callers reach level
            // object k by its index.
            EXPECT_EQ(container, containers[k]);
            ExpectVec(container->LocalPosition(), {0, localY, 0}, "container");
            ExpectVec(container->WorldPosition(), {0, c.rootY + localY, 0}, "container world");
            ExpectVec(container->LocalScale(), {1, 1, 1}, "container scale");
            ASSERT_NE(maze, nullptr);
            EXPECT_EQ(maze->Name(), "main-level-obj");
            EXPECT_EQ(maze->Parent(), container);
            ExpectVec(maze->LocalPosition(), {0, 0, 0}, "maze");
            // The tilt belongs to the maze node and not to its container, so the container's other
            // children, such as the exit triggers, do not tilt with it.
            ExpectVec(maze->LocalEulerAngles(), {c.angles[k], 0, 0}, "maze angles");
        }

        // the receptacle: an active copy of the template one step below the last level object
        std::vector<Node*> receptacles = ChildrenNamed(*root, "receptacle");
        // The search covers this stack's root only; the template was created outside it and must
        // not be counted or moved here.
        ASSERT_EQ(receptacles.size(), 1u);
        Node* receptacle = receptacles[0];
        EXPECT_NE(receptacle, cylinder);
        EXPECT_TRUE(receptacle->ActiveInHierarchy());
        // Three level objects stand at 0, -15 and -30, so one more step gives -45.
        ExpectVec(receptacle->LocalPosition(), {0, -45, 0}, "receptacle");
        ExpectVec(receptacle->LocalScale(), {2, 0.5f, 2}, "receptacle scale");
        ExpectVec(receptacle->LocalEulerAngles(), {0, 30, 0}, "receptacle rotation");
        root->Destroy();
        // Destroy takes effect at the end of a frame. Running one removes this stack before the
        // next case builds its own in the same scene.
        engine.RunFrame(0.016f);
    }
}

// Below the cap the scale is the screen's width/height divided by 9/16: 1080 x 2340 gives 0.4615 /
// 0.5625 = 0.8205, and 1200 x 1920 gives 0.625 / 0.5625 = 1.1111. For 1440 x 1920 the quotient is
// 1.3333, already over the cap of 1.3156. A screen of 0 x 0 gives 1 instead of a division by zero.
TEST_F(LevelBuilderTest, LevelObjectsAreScaledToTheScreenAspect) {
    const std::pair<engine::ScreenSize, float> cases[] = {
        {{1080, 1920}, 1.0f}, {{1080, 2340}, 0.8205128f}, {{1200, 1920}, 1.1111111f}, {{0, 0}, 1.0f},
        // From 3:4 to wider than tall: f = 0.74 x 16/9, 74% of the height fit, whatever the width.
        {{1440, 1920}, 1.3155556f}, {{1800, 1920}, 1.3155556f}, {{1000, 1000}, 1.3155556f}, {{1280, 720}, 1.3155556f},
        {{1920, 1080}, 1.3155556f}, {{2400, 1080}, 1.3155556f}};
    for (const auto& [screen, f] : cases) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        EXPECT_NEAR(LevelBuilder::AspectScale(screen, {9, 16}), f, 1e-6f);
        LevelInfo level = Level({kCircle});
        const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, screen);
        // The factor goes on all three axes, so wall depth shrinks or grows together with the maze
        // outline.
        ExpectVec(built.levelObjects[0].levelContainer->LocalScale(), {f, f, f}, "container scale");
    }
}

// A trigger's container is scaled by f, so the trigger needs a local scale of 1 / f, here 1 /
// 0.8205 = 1.2188, to come out at world scale 1. Only its size is compensated; its distance still
// scales, from 7.5 local to 6.154 in the world.
TEST_F(LevelBuilderTest, ExitTriggersKeepWorldScaleOneAndReportTheirLevelObject) {
    LevelInfo level = Level({kCircle, kCircle});
    const float f = 0.8205128f;
    const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 2340});
    ASSERT_EQ(triggers.size(), 12u);
    // circle: s = circleLevelSize + 1 = 7, so the triggers sit 7.5 out and span 3s = 21
    const Vec3 positions[6] = {{-7.5f, 0, 0}, {7.5f, 0, 0}, {0, -7.5f, 0}, {0, 7.5f, 0}, {0, 0, -7.5f}, {0, 0, 7.5f}};
    // Each box is 1 thick along the axis on which it sits out and 21 wide on the other two. With
    // its centre at 7.5, its inner face lies at s = 7.
    const Vec3 sizes[6] = {{1, 21, 21}, {1, 21, 21}, {21, 1, 21}, {21, 1, 21}, {21, 21, 1}, {21, 21, 1}};
    for (std::size_t k = 0; k < 2; ++k) {
        Node* container = built.levelObjects[k].levelContainer.Get();
        const std::vector<Node*> under = ChildrenNamed(*container, "outside-collider-back");
        ASSERT_EQ(under.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "level object " << k << " trigger " << i + 1);
            // The hook fires object by object, and within one object in the order -x, +x, -y, +y,
            // -z, +z. Entry 8 is thus the -y trigger of level object 1.
            Node* trigger = triggers[k * 6 + i].first;
            EXPECT_EQ(triggers[k * 6 + i].second, static_cast<int>(k));
            EXPECT_EQ(trigger, under[i]);
            EXPECT_EQ(trigger->Parent(), container);
            ExpectVec(trigger->LocalPosition(), positions[i], "local position");
            ExpectVec(trigger->LossyScale(), {1, 1, 1}, "world scale");
            // Measured from the container because the second level object stands 15 lower than the
            // first.
            ExpectVec(trigger->WorldPosition() - container->WorldPosition(), positions[i] * f, "world offset");
            auto* box = trigger->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            ExpectVec(box->size, sizes[i], "box size");
            ExpectVec(box->center, {0, 0, 0}, "box centre");
        }
    }
}

TEST_F(LevelBuilderTest, AResizedScreenRescalesTheBuiltStackInTheNextFrameAndTriggersKeepWorldScaleOne) {
    LevelInfo level = Level({kCircle, kSquare});
    engine.Screen() = {1080, 1920};
    const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, engine.Screen());
    engine.RunFrame(0.016f);
    // The last shape returns to the first one. A scale multiplied onto the previous one, rather
    // than worked out anew from the screen, would not come back to 1.
    const std::pair<engine::ScreenSize, float> shapes[] = {
        {{1280, 720}, 1.3155556f}, {{1080, 2340}, 0.8205128f}, {{1080, 1920}, 1.0f}};
    for (const auto& [screen, f] : shapes) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        engine.Screen() = screen;
        // The new size is only stored above; the built stack picks it up while this frame runs.
        engine.RunFrame(0.016f);
        for (const auto& record : built.levelObjects) {
            Node* container = record.levelContainer.Get();
            ExpectVec(container->LocalScale(), {f, f, f}, "container scale");
            ExpectVec(record.mainLevelObject->LossyScale(), {f, f, f}, "maze scale");
            const std::vector<Node*> under = ChildrenNamed(*container, "outside-collider-back");
            ASSERT_EQ(under.size(), 6u);
            for (Node* trigger : under) {
                // The triggers inherit the container's new scale, so their local scale must be
                // renewed at each resize: at f = 1.3156 it has to become 0.7601.
                ExpectVec(trigger->LossyScale(), {1, 1, 1}, "trigger world scale");
                // The local position stays as built, 7.5 out for the circle, so at f = 1.3156 that
                // trigger moves to 9.867 from the container.
                ExpectVec(trigger->WorldPosition() - container->WorldPosition(), trigger->LocalPosition() * f,
                          "trigger world offset");
            }
        }
    }
    built.levelContainer->Destroy();
    engine.RunFrame(0.016f);
}

// The last case has an unknown level type: it still gets both plates and all six triggers, with
// plate side and extent 0, so its triggers sit 0.5 from the centre.
struct PlateCase {
    const char* text;
    // Circle 2.5 x 6 = 15, square and triangle 2.5 x 5 = 12.5.
    float plate;         // edge plate side: 2.5 x the kind's size value
    // A triangle with sides of 10 is 8.660 high, and 1.4434 is a sixth of that: the distance
    // between the middle of its height and its centroid.
    float plateY;        // the triangle's container offset
    // Circle 6 + 1 = 7; square 5 x sqrt(2) = 7.0711, the distance to a corner; triangle 10 /
    // sqrt(3) = 5.7735, the distance from centroid to corner.
    float triggerExtent; // s
};

TEST_F(LevelBuilderTest, EdgePlatesAndTriggerShellFollowTheMazeKind) {
    const PlateCase cases[] = {
        {kCircle, 15.0f, 0.0f, 7.0f},
        {kSquare, 12.5f, 0.0f, 7.0710678f},
        {kTriangle, 12.5f, 1.4433756f, 5.7735023f},
        {R"({"levelType": 5})", 0.0f, 0.0f, 0.0f},
    };
    for (const PlateCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The indices used below count from this case's first trigger, so entries of the previous
        // case have to go.
        triggers.clear();
        LevelInfo level = Level({c.text});
        const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 1920});
        Node* maze = built.levelObjects[0].mainLevelObject.Get();
        const char* names[2] = {"edge-collider-1", "edge-collider-2"};
        // The walls reach 0.35 from the middle plane and a plate is 1 thick, so a centre at 0.85
        // puts its inner face at 0.35, right against the walls.
        const float z[2] = {0.85f, -0.85f};
        for (int p = 0; p < 2; ++p) {
            const std::vector<Node*> plates = ChildrenNamed(*maze, names[p]);
            ASSERT_EQ(plates.size(), 1u) << names[p];
            ExpectVec(plates[0]->LocalPosition(), {0, c.plateY, z[p]}, names[p]);
            auto* box = plates[0]->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isTrigger);
            ExpectVec(box->size, {c.plate, c.plate, 1}, names[p]);
            // Without a renderer the plates hold the balls in without hiding the maze.
            EXPECT_EQ(plates[0]->GetComponent<engine::MeshRenderer>(), nullptr);
        }
        ASSERT_EQ(triggers.size(), 6u);
        const float near = c.triggerExtent + 0.5f, wide = 3.0f * c.triggerExtent;
        ExpectVec(triggers[1].first->LocalPosition(), {near, 0, 0}, "trigger 2");
        ExpectVec(triggers[1].first->GetComponent<engine::BoxCollider>()->size, {1, wide, wide}, "trigger 2 size");
        ExpectVec(triggers[4].first->LocalPosition(), {0, 0, -near}, "trigger 5");
        ExpectVec(triggers[4].first->GetComponent<engine::BoxCollider>()->size, {wide, wide, 1}, "trigger 5 size");
        // The builder keeps the offset of the level object it was asked to make active, so it must
        // be read before another build replaces it.
        ExpectVec(builder.activeLevelOffset, {0, c.plateY, 0}, "activeLevelOffset");
    }
}

struct CountCase {
    const char* text;
    std::size_t pieces;
};

TEST_F(LevelBuilderTest, PieceCountsOfTheExampleMazes) {
    // Removal strings are read as pairs: "0_0_1_3" names walls 0_0 and 1_3, so two pieces go. For
    // the triangle, rows of 6 down to 1 give 21 cells and 63 walls; the inner triangle of 3 rows
    // has 6 cells, 18 walls and 9 on its outline, so 9 inside it are left out.
    const CountCase cases[] = {
        // circle R = 1, N = 4: 3 rings x 4 sections x 10 pieces + 2 layers x 4 radial walls
        {kCircle, 128},
        // section 2 of the outermost ring removed: 10 pieces fewer
        {R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 4, "removedCircleSections": "2_2"})", 118},
        {R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 4, "removedStraightSections": "0_0_1_3"})", 126},
        // numInnerRings -1: ring 0 alone
        {R"({"levelType": 0, "numInnerRings": -1, "numStraightWalls": 4})", 40},
        {R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 0})", 0},
        // square n = 8: 2 x 8 x 9 = 144 walls less 4 inside the middle room
        {kSquare, 140},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 3, "removedVertSections": "0_0"})", 139},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 3, "removedVertSections": "8_7"})", 139},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 3, "removedHorSections": "7_8_3_0"})", 138},
        // flags of walls inside the room change nothing
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 3, "removedVertSections": "4_3"})", 140},
        // the never-read entries [x][n] of the vertical table change nothing either
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 3, "removedVertSections": "0_8"})", 140},
        {R"({"levelType": 1, "gridMiddleSize": 1, "gridOuterSize": 0})", 4},
        {R"({"levelType": 1})", 0},
        // triangle T = 6: 21 cells x 3 walls less 9 inside the inner triangle
        {kTriangle, 54},
        {R"({"levelType": 2, "innerTriangleSize": 3, "numOuterTriangles": 1, "removedBottomWalls": "0_0"})", 53},
        // entries [r][0 .. r-1] are never read
        {R"({"levelType": 2, "innerTriangleSize": 3, "numOuterTriangles": 1, "removedLeftWalls": "1_0"})", 54},
        {R"({"levelType": 2})", 0},
        {R"({"levelType": 4, "numInnerRings": 1, "numStraightWalls": 4})", 0},
        // refused or broken files build no walls
        {R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 400})", 0},
        {R"({"levelType": 1, "gridMiddleSize": 100, "gridOuterSize": 3})", 0},
        {"{ not json", 0},
    };
    engine::LogCapture log;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PiecesOf(c.text), c.pieces);
    }
    // 2.5 rounds up to 3 pieces per section: 3 rings x 4 sections x 3 = 36, plus 8 radial walls,
    // makes 44. The setting stays on the builder, so this check has to follow the table.
    builder.settings.circleSmoothness = 2.5f;  // three pieces per section, the last reaching past it
    EXPECT_EQ(PiecesOf(kCircle), 3u * 4u * 3u + 8u);
}

TEST_F(LevelBuilderTest, WallPiecesCarryTheirOwnMeshTheSharedMaterialAndAConvexCollider) {
    LevelInfo level = Level({kCircle, kSquare, kTriangle});
    const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 1920});
    Node* circle = built.levelObjects[0].mainLevelObject.Get();
    const std::vector<Node*> pieces = ChildrenNamed(*circle, "wall-piece");
    ASSERT_EQ(pieces.size(), 128u);
    std::set<const engine::Mesh*> meshes;
    for (Node* piece : pieces) {
        // The node stays at the maze's origin; a piece's place is in its vertices, which is why
        // the corner checks below can read them directly.
        ExpectVec(piece->LocalPosition(), {0, 0, 0}, "piece position");
        auto* filter = piece->GetComponent<engine::MeshFilter>();
        auto* renderer = piece->GetComponent<engine::MeshRenderer>();
        auto* collider = piece->GetComponent<engine::MeshCollider>();
        // Must be an ASSERT: the lines below dereference all of these pointers.
        ASSERT_TRUE(filter && filter->mesh && renderer && collider);
        // A box of 6 faces with 4 corners each, not shared between faces, so each face can have
        // its own flat normal. Two triangles per face give 6 x 2 x 3 = 36 indices.
        EXPECT_EQ(filter->mesh->Vertices().size(), 24u);
        EXPECT_EQ(filter->mesh->Triangles().size(), 36u);
        EXPECT_EQ(filter->mesh->Normals().size(), 24u);
        EXPECT_EQ(renderer->material, builder.wallMaterial);
        EXPECT_EQ(collider->mesh, filter->mesh);
        EXPECT_TRUE(collider->convex);
        EXPECT_FALSE(collider->isTrigger);
        meshes.insert(filter->mesh.get());
    }
    // The set holds distinct mesh pointers, so a single shared mesh would already make it smaller
    // than the piece count.
    EXPECT_EQ(meshes.size(), pieces.size());  // no mesh is shared

    // creation order: ring 0 (40 pieces), ring 1 (40), then layer 0's radial walls
    const auto firstCorner = [&](std::size_t i) { return pieces[i]->GetComponent<engine::MeshFilter>()->mesh->Vertices()[0]; };
    const auto secondCorner = [&](std::size_t i) { return pieces[i]->GetComponent<engine::MeshFilter>()->mesh->Vertices()[1]; };
    // A section of 90 degrees in ten pieces makes 9 degrees each. This corner lies at 9 degrees on
    // ring 0's outer face, radius 1 + 0.25 = 1.25: x = -1.25 x sin 9, y = 1.25 x cos 9.
    ExpectVec(firstCorner(0), {-0.1955431f, 1.2346104f, -0.35f}, "ring 0, first piece, c1");
    // Ring 1 has radius 3.5, halfway between 1 and 6, so its outer face at 0 degrees is at y =
    // 3.75.
    ExpectVec(secondCorner(40), {0, 3.75f, -0.35f}, "ring 1, first piece, c2");
    // A radial wall is 0.25 to each side of its line and starts at ring 0's inner face, 1 - 0.25 =
    // 0.75.
    ExpectVec(firstCorner(80), {-0.25f, 0.75f, -0.35f}, "layer 0, radial wall 0, c1");

    Node* square = built.levelObjects[1].mainLevelObject.Get();
    Node* firstSquare = ChildrenNamed(*square, "wall-piece").at(0);
    // The left border is at x = -5 and cell 0 ends at y = 5 - 1.25 = 3.75. The wall adds 0.25
    // sideways and 0.25 past its end: -4.75 and 3.5.
    ExpectVec(firstSquare->GetComponent<engine::MeshFilter>()->mesh->Vertices()[2], {-4.75f, 3.5f, -0.35f},
              "vertical wall (0, 0), c3");

    Node* container = built.levelObjects[2].mainLevelObject->FindChild("triangle-container");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Parent(), built.levelObjects[2].mainLevelObject.Get());
    ExpectVec(container->LocalPosition(), {0, 1.4433756f, 0}, "triangle container");
    EXPECT_TRUE(ChildrenNamed(*built.levelObjects[2].mainLevelObject, "wall-piece").empty());
    Node* firstTriangle = ChildrenNamed(*container, "wall-piece").at(0);
    // The triangle's bottom-left corner is (-5, -4.3301) in the container. The wall's corner lies
    // 0.25 x sqrt(3) = 0.433 farther out, straight away from the centroid: 0.375 in x and 0.2165
    // in y.
    ExpectVec(firstTriangle->GetComponent<engine::MeshFilter>()->mesh->Vertices()[0], {-5.375f, -4.5466331f, -0.35f},
              "left wall of cell (0, 0), c1");
}

TEST_F(LevelBuilderTest, WallsAndTriggersCollideInThePhysicsWorld) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(engine);
    LevelInfo level = Level({kCircle, kSquare});
    builder.CreateLevelObjects(level, 0, {1080, 1920});
    engine.RunFrame(1.0f / 60.0f);
    // Two level objects with six triggers each; the edge plates are solid and do not count.
    EXPECT_EQ(world.GetCounts().triggers, 12);
    // from the centre of the upright circle maze: ring 0's inner face at radius 1 - 0.25 along +y,
    // and the front edge plate's inner face at z = 0.35; a hull collider plus its margin is the
    // mesh, so both are met where the meshes have them
    engine::RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 1, 0}, 5.0f, hit));
    EXPECT_NEAR(hit.distance, 0.75f, 1e-3f);
    // The edge plates are box colliders, so the cast fails if the ray met a plate instead of a
    // wall piece.
    EXPECT_NE(dynamic_cast<engine::MeshCollider*>(hit.collider), nullptr);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, hit));
    EXPECT_NEAR(hit.distance, 0.35f, 1e-3f);
    EXPECT_EQ(hit.collider->GetNode()->Name(), "edge-collider-1");
}

TEST_F(LevelBuilderTest, ALevelClearedAndRebuiltInOneCallLeavesAWorkingPhysicsWorld) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(engine);
    LevelInfo first = Level({kCircle, kSquare});
    LevelInfo second = Level({kTriangle});
    LevelBuilder::Result built = builder.CreateLevelObjects(first, 0, {1080, 1920});
    engine.RunFrame(1.0f / 60.0f);
    // as the game moves to the next level: the old stack goes at the end of the frame, the new
    // one is built at once
    built.levelContainer->Destroy();
    // The old stack still exists at this point, so for the rest of the frame both sets of
    // colliders are present at the same place.
    built = builder.CreateLevelObjects(second, 0, {1080, 1920});
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);
    // Only the triangle's six triggers may remain. A count of 18 would mean the twelve of the
    // destroyed stack were never taken out of the world.
    EXPECT_EQ(world.GetCounts().triggers, 6);
    engine::RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, -1}, 5.0f, hit));
    EXPECT_EQ(hit.collider->GetNode()->Name(), "edge-collider-2");
}

TEST_F(LevelBuilderTest, ABrokenLevelFileStillGetsItsShellAndIsReportedOnce) {
    engine::LogCapture log;
    // "[]" is valid JSON but no object, which makes it a different failure from text that does not
    // parse.
    LevelInfo level = Level({"[]", kSquare});
    const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 1920});
    ASSERT_EQ(built.levelObjects.size(), 2u);
    Node* maze = built.levelObjects[0].mainLevelObject.Get();
    EXPECT_TRUE(ChildrenNamed(*maze, "wall-piece").empty());
    EXPECT_EQ(ChildrenNamed(*maze, "edge-collider-1").size(), 1u);
    // Checked before the second build below, which adds twelve more entries to the list.
    EXPECT_EQ(triggers.size(), 12u);
    EXPECT_EQ(ChildrenNamed(*built.levelObjects[1].mainLevelObject, "wall-piece").size(), 140u);
    // building the level again reads nothing again
    builder.CreateLevelObjects(level, 1, {1080, 1920});
    // Counted over both builds: the failure is remembered in the level, so a rebuild must not log
    // it again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "levels/l0.json"), 1);
}

TEST_F(LevelBuilderTest, BackPlateAndOneExitMarkerPerOpeningTurnWithTheWalls) {
    // SetUp leaves this material and the marker's unset, so the other tests build walls without
    // plates or markers.
    builder.backPlateMaterial = engine::Material::MakeLit({0.2f, 0.2f, 0.3f});
    builder.exitMarkerMaterial = engine::Material::MakeLit({1.0f, 0.5f, 0.2f});
    // The circle's outer ring (ring 2 of one inner ring) without section 1 (90..180 degrees from
    // +y counter-clockwise, the lower left), then the triangle without one cell of its base, a
    // closed square and a broken file.
    engine::LogCapture log;
    LevelInfo level = Level({R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 4, "removedCircleSections": "2_1"})",
                             R"({"levelType": 2, "innerTriangleSize": 3, "numOuterTriangles": 1, "removedBottomWalls": "0_2"})",
                             kSquare, "[]"});
    const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 1920});
    ASSERT_EQ(built.levelObjects.size(), 4u);
    const engine::MeshRenderer* plateRenderer = nullptr;

    Node* circle = built.levelObjects[0].mainLevelObject.Get();
    ASSERT_EQ(ChildrenNamed(*circle, "back-plate").size(), 1u);
    Node* plate = ChildrenNamed(*circle, "back-plate")[0];
    plateRenderer = plate->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(plateRenderer->GetMaterial(), builder.backPlateMaterial);
    const engine::Bounds plateBounds = plate->GetComponent<engine::MeshFilter>()->mesh->GetBounds();
    // The camera looks from the -z side, so the plate's front is its smallest z.
    EXPECT_NEAR(plateBounds.min.z, Quarrytone::Tumblewick::BackPlateGeometry::FrontZ(builder.settings), kTol);
    EXPECT_GT(plateBounds.max.x, builder.settings.circleLevelSize + builder.settings.wallThickness);
    const std::vector<Node*> circleMarkers = ChildrenNamed(*circle, "exit-marker");
    ASSERT_EQ(circleMarkers.size(), 1u);
    const engine::Bounds marker = circleMarkers[0]->GetComponent<engine::MeshFilter>()->mesh->GetBounds();
    // The opening's arc ends close to both axes, so the marker may reach slightly past 0 but not
    // into the other quarters.
    EXPECT_LT(marker.max.x, 0.5f);  // the lower left quarter, arrows past the outer wall
    EXPECT_LT(marker.max.y, 0.5f);
    // The outer wall's outer face is at 6.25. The quarter arc ends near (-6, 0) and (0, -6), so
    // the arrows pass that distance in both x and y.
    EXPECT_LT(marker.min.x, -builder.settings.circleLevelSize - builder.settings.wallThickness);
    EXPECT_LT(marker.min.y, -builder.settings.circleLevelSize - builder.settings.wallThickness);

    // The triangle's plate and marker sit with its walls in the triangle's container.
    Node* triangle = built.levelObjects[1].mainLevelObject->FindChild("triangle-container");
    ASSERT_TRUE(triangle);
    EXPECT_EQ(ChildrenNamed(*triangle, "back-plate").size(), 1u);
    EXPECT_EQ(ChildrenNamed(*triangle, "exit-marker").size(), 1u);

    // A closed maze gets its plate and no marker; a broken file, a plate and no marker.
    EXPECT_EQ(ChildrenNamed(*built.levelObjects[2].mainLevelObject, "back-plate").size(), 1u);
    EXPECT_TRUE(ChildrenNamed(*built.levelObjects[2].mainLevelObject, "exit-marker").empty());
    // ExitOpenings::Find reports a line with no walls on it as one opening all the way round. A
    // maze left empty by a broken file must still get no marker, so the builder cannot go by the
    // openings alone.
    EXPECT_TRUE(ChildrenNamed(*built.levelObjects[3].mainLevelObject, "exit-marker").empty());

    // Without their materials neither is built.
    builder.backPlateMaterial = nullptr;
    builder.exitMarkerMaterial = nullptr;
    // The same open ring as in the first level object, so a missing marker can only come from the
    // missing material and not from a closed maze.
    LevelInfo again = Level({R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 4, "removedCircleSections": "2_1"})"});
    const LevelBuilder::Result plain = builder.CreateLevelObjects(again, 0, {1080, 1920});
    EXPECT_TRUE(ChildrenNamed(*plain.levelObjects[0].mainLevelObject, "back-plate").empty());
    EXPECT_TRUE(ChildrenNamed(*plain.levelObjects[0].mainLevelObject, "exit-marker").empty());
}

}  // namespace
