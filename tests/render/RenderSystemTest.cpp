// The render system over a recording back end: what reaches the back end, how renderers are
// batched and instanced, and when batches are rebuilt.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// Counts like the null back end and keeps each single draw for inspection.
class RecordingBackend : public RenderBackend {
public:
    struct Draw {
        std::vector<GpuVertex> vertices;
        Mat4 world;
        SurfaceParams surface;
    };
    bool Initialise(std::string&) override { return true; }
    bool DrawsToScreen() const override { return false; }
    void BeginFrame(const FrameSetup& frame) override {
        null_.BeginFrame(frame);
        draws.clear();
        instanced.clear();
        shadows.clear();
        blobs.clear();
        impostors.clear();
    }
    void DrawSky(const SkyParams& sky) override { null_.DrawSky(sky); }
    void DrawGeometry(const Geometry& g, const Mat4& world, const SurfaceParams& s) override {
        null_.DrawGeometry(g, world, s);
        draws.push_back({g.vertices, world, s});
    }
    void DrawInstanced(const Geometry& g, const std::vector<InstanceData>& inst, const SurfaceParams& s) override {
        null_.DrawInstanced(g, inst, s);
        instanced.push_back(inst);
    }
    void DrawSphereImpostors(const std::vector<SphereInstance>& spheres, const SurfaceParams& s) override {
        null_.DrawSphereImpostors(spheres, s);
        impostors.push_back({spheres, s});
    }
    void DrawShadow(const Geometry& g, const Mat4& world, const Mat4& flatten, float strength) override {
        null_.DrawShadow(g, world, flatten, strength);
        shadows.push_back({g.vertices, world, flatten, strength});
    }
    void DrawBlobShadows(const std::vector<InstanceData>& b) override {
        null_.DrawBlobShadows(b);
        blobs = b;
    }
    void EndFrame() override { stats_ = null_.Stats(); }

    struct Shadow {
        std::vector<GpuVertex> vertices;
        Mat4 world;
        Mat4 flatten;
        float strength;
    };
    NullRenderBackend null_;
    std::vector<Draw> draws;
    std::vector<std::vector<InstanceData>> instanced;
    std::vector<Shadow> shadows;
    std::vector<InstanceData> blobs;
    struct ImpostorDraw {
        std::vector<SphereInstance> spheres;
        SurfaceParams surface;
    };
    std::vector<ImpostorDraw> impostors;
};

// Runs a real engine and render system and swaps only the back end. The tests build nodes, call
// Frame() and then compare the returned counts with the recorded draws. The camera made here is
// needed by all of them, since without a main camera nothing is drawn.
class RenderSystemTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, because afterwards the local unique_ptr is empty.
    // The render system then owns the back end, and backend_ only borrows it.
    RenderSystemTest() : engine_(Settings(dir_)) {
        auto backend = std::make_unique<RecordingBackend>();
        backend_ = backend.get();
        render_ = engine_.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        Node* cam = scene().CreateNode("main-camera");
        cam->SetLocalPosition({0, 0, -20});
        cam->AddComponent<Camera>();
    }
    static EngineSettings Settings(const testsupport::TempDir& dir) {
        EngineSettings s;
        s.dataFolder = dir.Path().string();
        return s;
    }
    Scene& scene() { return engine_.GetScene(); }
    // Runs one whole frame and returns a reference, not a snapshot. Read the values before calling
    // Frame() again, as a later frame may change what an earlier reference shows.
    const RenderStats& Frame() {
        engine_.RunFrame(1.0f / 60.0f);
        return render_->Stats();
    }
    // Each call makes its own box mesh of 24 vertices and 12 triangles, so a test can change one
    // piece without touching the others. A null parent puts the piece at the scene root, where it
    // joins no parent's batch.
    Node* AddPiece(Node* parent, const std::shared_ptr<Material>& material, Vec3 position = {0, 0, 0}) {
        Node* n = scene().CreateNode("wall-piece", parent);
        n->SetLocalPosition(position);
        n->AddComponent<MeshFilter>()->mesh = MakeBoxMesh({1, 1, 1});
        n->AddComponent<MeshRenderer>()->SetMaterial(material);
        return n;
    }

    // Must stay declared before engine_: the engine's settings are built from this folder, and
    // members are destroyed in reverse order, so the folder outlives the engine.
    testsupport::TempDir dir_;
    Engine engine_;
    RecordingBackend* backend_ = nullptr;
    RenderSystem* render_ = nullptr;
};

TEST_F(RenderSystemTest, ThreeMazesAndBallsTakeFiveDrawCalls) {
    auto wall = Material::MakeLit({1, 1, 1});
    // All 150 balls share this one mesh, which is what allows a single instanced draw. The wall
    // pieces have separate meshes and are instead merged per maze, by common parent and material.
    auto ballMesh = MakeSphereMesh(0.3f, 12, 8);
    std::vector<std::shared_ptr<Material>> ballColours = {Material::MakeLit({1, 0, 0}, 0.5f),
                                                          Material::MakeLit({0, 1, 0}, 0.5f),
                                                          Material::MakeLit({0, 0, 1}, 0.5f)};
    for (int m = 0; m < 3; ++m) {
        Node* maze = scene().CreateNode("maze");
        for (int i = 0; i < 500; ++i) AddPiece(maze, wall, {static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        for (int b = 0; b < 50; ++b) {
            Node* ball = scene().CreateNode("ball", maze);
            ball->AddComponent<MeshFilter>()->mesh = ballMesh;
            ball->AddComponent<MeshRenderer>()->SetMaterial(ballColours[static_cast<std::size_t>(b % 3)]);
        }
    }
    render_->Settings().skyMaterial = Material::MakeSky({0, 0, 1}, {1, 1, 1});

    const RenderStats& stats = Frame();
    // 3 wall batches + 1 instanced draw of all balls (three materials, one shading) + the sky.
    EXPECT_EQ(stats.drawCalls, 5);
    EXPECT_EQ(stats.batches, 3);
    EXPECT_EQ(stats.instancedDraws, 1);
    EXPECT_EQ(stats.instances, 150);
    const std::int64_t ballTriangles = static_cast<std::int64_t>(ballMesh->Triangles().size() / 3);
    // Walls give 3 * 500 * 12 = 18000 triangles, the balls 150 times the sphere's count, and the
    // last 1 is the sky, drawn as a single triangle.
    EXPECT_EQ(stats.triangles, 3 * 500 * 12 + 150 * ballTriangles + 1);

    // Each ball keeps its own material's colour.
    ASSERT_EQ(backend_->instanced.size(), 1u);
    int red = 0;
    for (const InstanceData& d : backend_->instanced[0]) red += d.color == Rgba(1, 0, 0) ? 1 : 0;
    EXPECT_EQ(red, 51);  // b % 3 == 0 for 17 of each maze's 50 balls
}

TEST_F(RenderSystemTest, BatchIsInParentSpaceAndDrawnWithParentMatrix) {
    auto wall = Material::MakeLit({1, 1, 1});
    Node* maze = scene().CreateNode("maze");
    maze->SetLocalPosition({100, 0, 0});
    maze->SetLocalEulerAngles({0, 0, 90});
    AddPiece(maze, wall, {5, 0, 0});
    AddPiece(maze, wall, {-5, 0, 0});
    Frame();

    ASSERT_EQ(backend_->draws.size(), 1u);
    const auto& draw = backend_->draws[0];
    ASSERT_EQ(draw.vertices.size(), 48u);
    // Vertex 0 of a unit box is (-0.5, 0.5, -0.5); the first piece sits at local x = 5.
    EXPECT_NEAR(draw.vertices[0].position.x, 4.5f, 1e-5f);
    // Pieces are appended in order, so the second box starts at index 24: its vertex 0 lies at -5
    // - 0.5 = -5.5. The maze's 100 is absent, which shows that the parent's matrix was not baked
    // in.
    EXPECT_NEAR(draw.vertices[24].position.x, -5.5f, 1e-5f);
    const Vec3 worldOfFirst = Vec3(draw.world * Vec4(draw.vertices[0].position, 1.0f));
    EXPECT_NEAR(worldOfFirst.x, 99.5f, 1e-4f);  // turned 90 about z: local (4.5, 0.5) -> (-0.5, 4.5)
    EXPECT_NEAR(worldOfFirst.y, 4.5f, 1e-4f);
}

// The rebuild count is per frame, not a running total, so each step expects 1 right after a
// content change and 0 when nothing in the batch changed.
TEST_F(RenderSystemTest, BatchRebuiltOnlyWhenItsContentChanges) {
    auto wall = Material::MakeLit({1, 1, 1});
    Node* maze = scene().CreateNode("maze");
    std::vector<Node*> pieces;
    for (int i = 0; i < 4; ++i) pieces.push_back(AddPiece(maze, wall, {static_cast<float>(i) * 2, 0, 0}));

    EXPECT_EQ(Frame().batchRebuilds, 1);
    EXPECT_EQ(Frame().batchRebuilds, 0);

    maze->SetLocalEulerAngles({0, 0, 45});  // turning the maze moves the batch, not its content
    EXPECT_EQ(Frame().batchRebuilds, 0);

    pieces[1]->SetLocalPosition({0, 3, 0});
    EXPECT_EQ(Frame().batchRebuilds, 1);

    // The mesh object stays the same and only its vertices change, so comparing mesh pointers
    // would miss this. The new box also has 24 vertices, which keeps the existing triangle indices
    // valid.
    pieces[2]->GetComponent<MeshFilter>()->mesh->SetVertices(MakeBoxMesh({2, 2, 2})->Vertices());
    EXPECT_EQ(Frame().batchRebuilds, 1);

    pieces[3]->SetActive(false);
    const RenderStats& afterHide = Frame();
    EXPECT_EQ(afterHide.batchRebuilds, 1);
    EXPECT_EQ(afterHide.triangles, 3 * 12);

    // Destruction is deferred, so the next frame may still draw the piece. Only the frame after it
    // shows the two remaining boxes, 24 triangles in one batch.
    pieces[0]->Destroy();
    Frame();  // destroyed at the end of this frame
    const RenderStats& afterDestroy = Frame();
    EXPECT_EQ(afterDestroy.triangles, 2 * 12);
    EXPECT_EQ(afterDestroy.drawCalls, 1);
}

// A level built switched off ahead of its start: its batches are merged beforehand, so the frame
// that first draws it merges nothing; unused, they go with their nodes.
TEST_F(RenderSystemTest, PreparedBatchesAreDrawnWithoutMergingAndGoWithTheirNodes) {
    auto wall = Material::MakeLit({1, 1, 1});
    auto mark = Material::MakeLit({1, 0.5f, 0});
    Node* playing = scene().CreateNode("maze-in-play");
    AddPiece(playing, wall);
    AddPiece(playing, wall, {2, 0, 0});
    Node* next = scene().CreateNode("next-level");
    next->SetActive(false);
    Node* maze = scene().CreateNode("maze", next);
    for (int i = 0; i < 4; ++i) AddPiece(maze, wall, {static_cast<float>(i) * 2, 0, 0});
    AddPiece(maze, mark);
    AddPiece(maze, mark, {0, 2, 0});
    AddPiece(next, wall);  // alone under its parent: drawn by itself, nothing to merge
    Frame();
    render_->Prepare(*next);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame().batches, 1);  // switched off: kept, not drawn
    EXPECT_EQ(render_->GetCacheCounts().batches, 3u);

    next->SetActive(true);
    const RenderStats& first = Frame();
    EXPECT_EQ(first.batches, 3);
    EXPECT_EQ(first.batchRebuilds, 0);
    EXPECT_EQ(first.triangles, (2 + 4 + 2 + 1) * 12);

    // Prepared and never drawn: dropped once the nodes are gone.
    Node* unused = scene().CreateNode("unused-level");
    unused->SetActive(false);
    Node* unusedMaze = scene().CreateNode("maze", unused);
    AddPiece(unusedMaze, wall);
    AddPiece(unusedMaze, wall, {2, 0, 0});
    render_->Prepare(*unused);
    Frame();
    EXPECT_EQ(render_->GetCacheCounts().batches, 4u);
    unused->Destroy();
    Frame();
    Frame();
    EXPECT_EQ(render_->GetCacheCounts().batches, 3u);
}

TEST_F(RenderSystemTest, MaterialsAndLoneRenderersAreDrawnApart) {
    auto a = Material::MakeLit({1, 0, 0});
    auto b = Material::MakeLit({0, 1, 0});
    Node* maze = scene().CreateNode("maze");
    AddPiece(maze, a);
    AddPiece(maze, a);
    AddPiece(maze, b);
    Node* lone = AddPiece(nullptr, a, {7, 0, 0});
    const RenderStats& stats = Frame();
    EXPECT_EQ(stats.drawCalls, 3);  // batch of a, the single b piece, the root-level piece
    EXPECT_EQ(stats.batches, 1);
    bool loneDrawnAtItsPlace = false;
    for (const auto& d : backend_->draws) {
        // Both conditions are needed: the batch of a has 48 vertices, and the single b piece has
        // 24 but stands at the maze's origin, not at x = 7.
        if (d.world == lone->WorldMatrix() && d.vertices.size() == 24) loneDrawnAtItsPlace = true;
    }
    EXPECT_TRUE(loneDrawnAtItsPlace);
}

// A missing material, a missing mesh and a mesh without vertices must each be skipped quietly.
// These nodes stay in the scene, so the later count of 1 also shows that they do not disturb a
// drawable neighbour.
TEST_F(RenderSystemTest, SkipsWhatCannotBeDrawn) {
    Node* noMaterial = scene().CreateNode("a");
    noMaterial->AddComponent<MeshFilter>()->mesh = MakeBoxMesh({1, 1, 1});
    noMaterial->AddComponent<MeshRenderer>();
    Node* noMesh = scene().CreateNode("b");
    noMesh->AddComponent<MeshFilter>();
    noMesh->AddComponent<MeshRenderer>()->SetMaterial(Material::MakeLit({1, 1, 1}));
    Node* emptyMesh = scene().CreateNode("c");
    emptyMesh->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>();
    emptyMesh->AddComponent<MeshRenderer>()->SetMaterial(Material::MakeLit({1, 1, 1}));
    EXPECT_EQ(Frame().drawCalls, 0);

    // Without a main camera nothing is drawn at all.
    AddPiece(nullptr, Material::MakeLit({1, 1, 1}));
    EXPECT_EQ(Frame().drawCalls, 1);
    scene().FindNode("main-camera")->SetActive(false);
    EXPECT_EQ(Frame().drawCalls, 0);
}

TEST_F(RenderSystemTest, SkyRotationAndLightReachTheBackend) {
    auto sky = Material::MakeSky({0, 0, 1}, {1, 1, 1});
    sky->SetFloat("_Rotation", 90.0f);
    render_->Settings().skyMaterial = sky;
    Node* light = scene().CreateNode("light");
    light->SetLocalEulerAngles({90, 0, 0});  // +z turned 90 about x points down
    light->AddComponent<Light>()->intensity = 2.0f;
    Frame();
    ASSERT_TRUE(backend_->null_.SkyDrawn());
    EXPECT_FLOAT_EQ(backend_->null_.LastSky().rotationDegrees, 90.0f);
    EXPECT_NEAR(backend_->null_.LastFrame().lightDirection.y, -1.0f, 1e-5f);
    // The intensity reaches the back end already multiplied into the colour, so red arrives as 2
    // and not as a separate factor.
    EXPECT_NEAR(backend_->null_.LastFrame().lightColor.r, 2.0f, 1e-5f);

    render_->Settings().skyMaterial = Material::MakeLit({1, 1, 1});  // not a sky: ignored
    Frame();
    EXPECT_FALSE(backend_->null_.SkyDrawn());
}

TEST_F(RenderSystemTest, ShadowsFallOnTheParentsPlaneWhileTheLightReachesIt) {
    Node* light = scene().CreateNode("light");
    light->AddComponent<Light>();  // travels along +z, straight at the maze
    auto wall = Material::MakeLit({1, 1, 1});
    wall->castShadow = ShadowKind::Shape;
    wall->shadowPlaneZ = 0.4f;
    wall->shadowStrength = 0.3f;
    auto ballColour = Material::MakeGlossy({1, 0, 0}, 0.8f, 60.0f);
    ballColour->castShadow = ShadowKind::Blob;
    ballColour->shadowPlaneZ = 0.4f;
    auto plate = Material::MakeLit({0.2f, 0.2f, 0.3f});
    plate->receivesShadows = true;

    Node* maze = scene().CreateNode("maze");
    AddPiece(maze, wall, {2, 0, 0});
    AddPiece(maze, wall, {-2, 0, 0});
    // The plate has its own material and is alone with it, so it is drawn singly with 24 vertices.
    // The check on receivers below relies on that to tell it from the walls' batch of 48.
    AddPiece(maze, plate, {0, 0, 1});
    auto ballMesh = MakeSphereMesh(0.5f, 8, 6);
    for (int b = 0; b < 3; ++b) {
        Node* ball = scene().CreateNode("ball", maze);
        ball->SetLocalPosition({static_cast<float>(b), 1.0f, 0.0f});
        ball->SetLocalScale(Vec3(0.25f));
        ball->AddComponent<MeshFilter>()->mesh = ballMesh;
        ball->AddComponent<MeshRenderer>()->SetMaterial(ballColour);
    }
    Node* flying = scene().CreateNode("ball");  // at the scene root, as a ball in flight: no plane
    flying->AddComponent<MeshFilter>()->mesh = ballMesh;
    flying->AddComponent<MeshRenderer>()->SetMaterial(ballColour);

    const RenderStats& stats = Frame();
    EXPECT_EQ(stats.shadowDraws, 2);  // the walls' batch, then all blobs in one draw
    EXPECT_EQ(stats.blobShadows, 3);
    ASSERT_EQ(backend_->shadows.size(), 1u);
    const auto& shadow = backend_->shadows[0];
    EXPECT_EQ(shadow.vertices.size(), 48u);  // the two walls, not the plate
    EXPECT_FLOAT_EQ(shadow.strength, 0.3f);
    // The order matters: world places the vertex first, then flatten slides it along the light.
    // The maze is unmoved here, so its plane at local z = 0.4 is also world z = 0.4.
    const Vec3 flattened = Vec3(shadow.flatten * shadow.world * Vec4(shadow.vertices[0].position, 1.0f));
    EXPECT_NEAR(flattened.z, 0.4f, 1e-5f);
    // Receivers are told so; the glossy balls keep their shininess.
    bool plateReceives = false;
    for (const auto& d : backend_->draws) plateReceives |= d.surface.receivesShadows && d.vertices.size() == 24;
    EXPECT_TRUE(plateReceives);
    ASSERT_EQ(backend_->blobs.size(), 3u);
    // Column 3 of the matrix is its translation. The light runs along +z, so the blob keeps its
    // ball's x of 1 and only z moves to the plane.
    EXPECT_NEAR(Vec3(backend_->blobs[1].world[3]).x, 1.0f, 1e-5f);  // straight behind its ball
    EXPECT_NEAR(Vec3(backend_->blobs[1].world[3]).z, 0.4f, 1e-5f);

    // Turned edge-on to the light (the stack animation's tilt): no shadows.
    maze->SetLocalEulerAngles({90, 0, 0});
    EXPECT_EQ(Frame().shadowDraws, 0);
    maze->SetLocalEulerAngles({0, 0, 0});
    EXPECT_EQ(Frame().shadowDraws, 2);
    // Without a light, nothing casts.
    light->SetActive(false);
    EXPECT_EQ(Frame().shadowDraws, 0);
}

TEST_F(RenderSystemTest, SphereImpostorsTakeOneDrawPerShadingWithCentresAndRadiiFromTheBounds) {
    Node* light = scene().CreateNode("light");
    light->AddComponent<Light>();
    Node* maze = scene().CreateNode("maze");
    maze->SetLocalPosition({10, 0, 0});
    maze->SetLocalScale(Vec3(2.0f));
    const auto glossy = [](Rgba colour) {
        auto m = Material::MakeGlossy(colour, 0.9f, 90.0f);
        m->sphereImpostor = true;
        m->castShadow = ShadowKind::Blob;
        return m;
    };
    auto red = glossy({1, 0, 0});
    auto blue = glossy({0, 0, 1});
    auto matte = Material::MakeLit({0, 1, 0});
    matte->sphereImpostor = true;
    struct BallCase {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        Vec3 position;    // in the maze
        Vec3 centre;      // expected, world
        float radius;     // expected, world
    };
    // A ball alone on its mesh is an impostor too, and a mesh whose bounds lie off its origin
    // puts the sphere at their centre, as wide as their widest side.
    auto offCentre = MakeBoxMesh({1.0f, 3.0f, 1.0f});
    offCentre->SetVertices([&] {
        std::vector<Vec3> v = offCentre->Vertices();
        for (Vec3& p : v) p.x += 1.0f;
        return v;
    }());
    auto ballMesh = MakeSphereMesh(0.5f, 8, 6);
    const std::vector<BallCase> balls = {
        {ballMesh, red, {0, 0, 0}, {10, 0, 0}, 1.0f},
        {ballMesh, blue, {1, 2, 0}, {12, 4, 0}, 1.0f},
        {offCentre, red, {0, -1, 0}, {12, -2, 0}, 3.0f},
        {ballMesh, matte, {-1, 0, 0}, {8, 0, 0}, 1.0f},
    };
    for (const BallCase& c : balls) {
        Node* ball = scene().CreateNode("ball", maze);
        ball->SetLocalPosition(c.position);
        ball->AddComponent<MeshFilter>()->mesh = c.mesh;
        ball->AddComponent<MeshRenderer>()->SetMaterial(c.material);
    }

    const RenderStats& stats = Frame();
    // One draw for the glossy balls whatever their mesh, one for the matte one; no mesh is drawn.
    ASSERT_EQ(backend_->impostors.size(), 2u);
    EXPECT_TRUE(backend_->draws.empty());
    EXPECT_TRUE(backend_->instanced.empty());
    EXPECT_EQ(stats.sphereImpostors, 4);
    EXPECT_EQ(stats.triangles, 2 * 4 + 2 * 3);  // two a ball, two a blob shadow of the glossy ones
    EXPECT_EQ(stats.blobShadows, 3);
    const auto& glossyDraw = backend_->impostors[0].surface.shading == ShadingKind::Glossy ? backend_->impostors[0]
                                                                                          : backend_->impostors[1];
    EXPECT_FLOAT_EQ(glossyDraw.surface.shininess, 90.0f);
    ASSERT_EQ(glossyDraw.spheres.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const SphereInstance& s = glossyDraw.spheres[i];
        EXPECT_NEAR(glm::length(s.centre - balls[i].centre), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(s.radius, balls[i].radius, 1e-5f) << i;
        EXPECT_EQ(s.color, balls[i].material->color) << i;
    }

    // Switched off, the material draws its (shared) mesh again, instanced.
    matte->sphereImpostor = false;
    Frame();
    EXPECT_EQ(backend_->impostors.size(), 1u);
    ASSERT_EQ(backend_->instanced.size(), 1u);
    EXPECT_EQ(backend_->instanced[0].size(), 1u);
}

TEST_F(RenderSystemTest, CopiedRendererDrawsAndDestroyedOneLeaves) {
    Node* proto = AddPiece(nullptr, Material::MakeLit({1, 1, 1}));
    Node* copy = scene().Instantiate(*proto);
    // Checked before any frame runs: the copied renderer has to register when it is instantiated,
    // not when it is first drawn.
    EXPECT_EQ(render_->RegisteredCount(), 2u);
    // Both share one mesh, so they are drawn instanced.
    EXPECT_EQ(Frame().instances, 2);
    copy->Destroy();
    // Lets the deferred destruction happen before the count is read. The one renderer left is then
    // drawn with a single call.
    Frame();
    EXPECT_EQ(render_->RegisteredCount(), 1u);
    EXPECT_EQ(Frame().drawCalls, 1);
}

}  // namespace
