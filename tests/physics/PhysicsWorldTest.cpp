// The physics layer in a real engine with real Bullet: contacts, pose sync, triggers, switching.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vec3;

constexpr float kStep = 1.0f / 120.0f;

// Records every trigger entry reported to its node.
class EntryCounter : public engine::Component {
public:
    std::vector<engine::Collider*> entries;
    void OnTriggerEnter(engine::Collider& other) override { entries.push_back(&other); }
};

// Switches the entering collider off, as a ball counted by an exit does.
class SwitchOffOnEntry : public engine::Component {
public:
    int count = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        ++count;
        other.SetEnabled(false);
    }
};

// Eight corners of a prism: an outline (clockwise, in x-y) extruded from z = -h to +h.
std::shared_ptr<engine::Mesh> Prism(const std::vector<engine::Vec2>& outline, float h) {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vec3> v;
    for (float z : {-h, h}) {
        for (const auto& p : outline) v.emplace_back(p.x, p.y, z);
    }
    mesh->SetVertices(v);
    return mesh;
}

// A dynamic ball of this diameter (world units, under an unscaled parent) at `position`.
engine::Node* AddBall(engine::Scene& scene, const Vec3& position, float diameter, engine::Node* parent = nullptr) {
    engine::Node* n = scene.CreateNode("ball", parent);
    n->SetLocalPosition(position);
    n->SetLocalScale(Vec3(diameter));
    n->AddComponent<engine::SphereCollider>();
    n->AddComponent<engine::RigidBody>();
    return n;
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = kStep, .dataFolder = dir.Path().string()}};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(engine);
    engine::Scene& scene = engine.GetScene();

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
    }
    engine::Node* Ball(const Vec3& position, float diameter, engine::Node* parent = nullptr) {
        return AddBall(scene, position, diameter, parent);
    }
    engine::Node* Box(const Vec3& position, const Vec3& size, engine::Node* parent = nullptr) {
        engine::Node* n = scene.CreateNode("box", parent);
        n->SetLocalPosition(position);
        n->AddComponent<engine::BoxCollider>()->size = size;
        return n;
    }
    engine::BoxCollider* Trigger(const Vec3& position, const Vec3& size) {
        auto* box = Box(position, size)->GetComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return box;
    }
};

// A ball of diameter 0.25 dropped on a wall 0.5 thick comes to rest touching it: neither floating
// on a margin nor sunk in. Floors of each collider kind, the hull one from a wall-piece-like mesh.
TEST_F(PhysicsWorldTest, SmallBallRestsTouchingEachKindOfFloor) {
    enum class Floor { Box, Hull, HullUnderScaledParent };
    for (Floor kind : {Floor::Box, Floor::Hull, Floor::HullUnderScaledParent}) {
        SCOPED_TRACE(static_cast<int>(kind));
        engine::Node* root = scene.CreateNode("root");
        float top = 0.0f;  // world height of the floor's upper face
        if (kind == Floor::Box) {
            Box({0, -0.25f, 0}, {4, 0.5f, 4}, root);
        } else {
            engine::Node* holder = scene.CreateNode("holder", root);
            const float f = kind == Floor::Hull ? 1.0f : 0.8f;
            holder->SetLocalScale(Vec3(f));
            engine::Node* piece = scene.CreateNode("wall-piece", holder);
            // Outline 4 wide, 0.5 thick, top face at local y = 0; the parent's scale applies to it.
            piece->AddComponent<engine::MeshCollider>()->mesh = Prism({{-2, 0}, {2, 0}, {2, -0.5f}, {-2, -0.5f}}, 2);
        }
        engine::Node* ball = Ball({0.3f, top + 1.0f, 0.2f}, 0.25f, root);
        Steps(240);
        EXPECT_NEAR(ball->WorldPosition().y, top + 0.125f, 0.004f);
        EXPECT_LT(glm::length(ball->GetComponent<engine::RigidBody>()->Velocity()), 0.05f);
        root->Destroy();
        Steps(1);
    }
}

// A ball pressed against the side of a wall piece by gravity touches its drawn face: slanted
// pieces (corners given in the parent's space, as the maze builders make them), under a parent
// scaled as a narrow screen scales a maze, for the game's ball and a larger one.
TEST_F(PhysicsWorldTest, BallPressedAgainstAWallSideTouchesItsFace) {
    struct Case {
        float slantDegrees;
        float parentScale;
        float diameter;  // world units
    };
    const Case cases[] = {{0.0f, 1.0f, 0.25f}, {27.0f, 1.0f, 0.25f}, {-63.0f, 0.8205128f, 0.25f}, {40.0f, 1.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slantDegrees << " degrees, scale " << c.parentScale << ", ball " << c.diameter);
        const float a = c.slantDegrees * 3.14159265f / 180.0f;
        const engine::Vec2 along(std::cos(a), std::sin(a)), inward(-std::sin(a), std::cos(a));
        // A wall 4 long and 0.5 thick whose face toward the ball runs through the parent's origin
        // along `along`; the ball sits on the `inward` side.
        const auto corner = [&](float u, float v) { return along * u + inward * v; };
        engine::Node* root = scene.CreateNode("root");
        root->SetLocalScale(Vec3(c.parentScale));
        engine::Node* piece = scene.CreateNode("wall-piece", root);
        piece->AddComponent<engine::MeshCollider>()->mesh =
            Prism({corner(2, 0), corner(-2, 0), corner(-2, -0.5f), corner(2, -0.5f)}, 0.35f);
        const Vec3 normal(inward, 0.0f);  // the face's outward normal, in world space too
        world.SetGravity(normal * -9.81f);
        engine::Node* ball = Ball(normal * 0.6f, c.diameter);
        Steps(240);
        const float gap = glm::dot(ball->WorldPosition(), normal) - c.diameter * 0.5f;
        EXPECT_GT(gap, -0.004f);  // not sunk in
        EXPECT_LT(gap, 0.004f);   // visibly touching
        EXPECT_LT(glm::length(ball->GetComponent<engine::RigidBody>()->Velocity()), 0.05f);
        root->Destroy();
        ball->Destroy();
        Steps(1);
    }
}

// The hull collider is the solid of its mesh: rays aimed at a parallelogram prism (as the triangle
// maze makes) meet its faces where the mesh has them, and rays just outside its outline miss.
TEST_F(PhysicsWorldTest, ConvexHullColliderMatchesItsMesh) {
    engine::Node* piece = scene.CreateNode("wall-piece");
    auto* collider = piece->AddComponent<engine::MeshCollider>();
    Steps(1);  // the mesh is set after the component is added
    collider->mesh = Prism({{0, 1}, {2, 1}, {1.5f, 0}, {-0.5f, 0}}, 0.35f);
    Steps(1);

    struct Ray {
        Vec3 origin, direction;
        bool hits;
        Vec3 point;  // expected hit point
    };
    const Ray rays[] = {
        {{0.75f, 5, 0}, {0, -1, 0}, true, {0.75f, 1, 0}},         // top face y = 1
        {{0.75f, -5, 0.1f}, {0, 1, 0}, true, {0.75f, 0, 0.1f}},   // bottom face y = 0
        {{0.75f, 0.5f, -5}, {0, 0, 1}, true, {0.75f, 0.5f, -0.35f}},  // back cap
        {{0.75f, 0.5f, 5}, {0, 0, -1}, true, {0.75f, 0.5f, 0.35f}},   // front cap
        // The slanted right face runs from (2, 1) to (1.5, 0): at y = 0.5 it is at x = 1.75.
        {{5, 0.5f, 0}, {-1, 0, 0}, true, {1.75f, 0.5f, 0}},
        {{-5, 0.5f, 0}, {1, 0, 0}, true, {-0.25f, 0.5f, 0}},
        {{2.05f, -5, 0}, {0, 1, 0}, false, {}},     // just right of the corner (2, 1)
        // The slanted left face runs from (-0.5, 0) to (0, 1): at x = -0.3 it is at y = 0.4.
        {{-0.3f, 5, 0}, {0, -1, 0}, true, {-0.3f, 0.4f, 0}},
        {{-0.55f, -5, 0}, {0, 1, 0}, false, {}},    // just left of the corner (-0.5, 0)
        {{0.75f, 5, 0.37f}, {0, -1, 0}, false, {}},  // just in front of the front cap
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(testing::Message() << r.origin.x << "," << r.origin.y << "," << r.origin.z);
        engine::RaycastHit hit;
        ASSERT_EQ(world.Raycast(r.origin, r.direction, 20.0f, hit), r.hits);
        if (!r.hits) continue;
        EXPECT_EQ(hit.collider, collider);
        EXPECT_NEAR(hit.point.x, r.point.x, 0.003f);
        EXPECT_NEAR(hit.point.y, r.point.y, 0.003f);
        EXPECT_NEAR(hit.point.z, r.point.z, 0.003f);
    }
}

// A mesh that is a turned, off-centre rectangular block under a turned node collides as a box of
// the same surface: rays along its own axes meet its faces where the mesh has them.
TEST_F(PhysicsWorldTest, BlockHullColliderMatchesItsMesh) {
    const engine::Quat inMesh = engine::QuatFromAxisAngle({1, 2, 0}, 35.0f);
    const Vec3 centre(1.5f, -0.5f, 0.25f), half(1.0f, 0.3f, 0.5f);
    std::vector<Vec3> corners;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) corners.push_back(centre + inMesh * (half * Vec3(x, y, z)));
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(corners);
    engine::Node* block = scene.CreateNode("block");
    block->SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f));
    block->SetLocalRotation(engine::QuatFromAxisAngle({0, 0, 1}, 50.0f));
    auto* collider = block->AddComponent<engine::MeshCollider>();
    collider->mesh = mesh;
    Steps(1);

    const engine::Quat toWorld = block->WorldRotation() * inMesh;
    const Vec3 worldCentre = block->WorldPosition() + block->WorldRotation() * centre;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 local(0.0f);
            local[axis] = side;
            const Vec3 outward = toWorld * local;
            SCOPED_TRACE(testing::Message() << "axis " << axis << " side " << side);
            engine::RaycastHit hit;
            ASSERT_TRUE(world.Raycast(worldCentre + outward * 5.0f, -outward, 20.0f, hit));
            EXPECT_EQ(hit.collider, collider);
            EXPECT_NEAR(glm::length(hit.point - (worldCentre + outward * half[axis])), 0.0f, 0.003f);
            // Just past the face's edge along the next axis, the ray misses.
            const int next = (axis + 1) % 3;
            Vec3 beside(0.0f);
            beside[next] = half[next] + 0.02f;
            EXPECT_FALSE(world.Raycast(worldCentre + toWorld * beside + outward * 5.0f, -outward, 20.0f, hit));
        }
    }
}

// A hull that is not box-like (a pyramid: its apex meets four faces) is shrunk by the general hull
// computation and still stands where its mesh is.
TEST_F(PhysicsWorldTest, PyramidHullColliderMatchesItsMesh) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}});
    engine::Node* pyramid = scene.CreateNode("pyramid");
    auto* collider = pyramid->AddComponent<engine::MeshCollider>();
    collider->mesh = mesh;
    Steps(1);
    struct Ray {
        Vec3 origin, direction, point;
    };
    const Ray rays[] = {
        {{0, -5, 0}, {0, 1, 0}, {0, 0, 0}},            // base
        {{0.5f, 5, 0}, {0, -1, 0}, {0.5f, 0.5f, 0}},   // slanted face x + y = 1
        {{-5, 0.25f, 0}, {1, 0, 0}, {-0.75f, 0.25f, 0}},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(testing::Message() << r.origin.x << "," << r.origin.y << "," << r.origin.z);
        engine::RaycastHit hit;
        ASSERT_TRUE(world.Raycast(r.origin, r.direction, 20.0f, hit));
        EXPECT_EQ(hit.collider, collider);
        EXPECT_NEAR(glm::length(hit.point - r.point), 0.0f, 0.003f);
    }
}

// Turning a node by code carries its static walls and the dynamic balls under it; after the step
// a ball's pose is written back local to its (scaled, turned) parent.
TEST_F(PhysicsWorldTest, TurningAParentCarriesItsWallsAndBalls) {
    world.SetGravity({0, 0, 0});
    engine::Node* maze = scene.CreateNode("maze");
    maze->SetLocalScale(Vec3(2.0f));  // scale set after creation still applies
    engine::Node* wall = Box({2, 0, 0}, {0.5f, 0.5f, 0.5f}, maze);
    for (int i = 0; i < 20; ++i) Box({-2, static_cast<float>(i) * 0.6f, 0}, {0.5f, 0.5f, 0.5f}, maze);
    engine::Node* ball = Ball({1, 0, 0}, 0.25f, maze);
    Steps(1);
    EXPECT_EQ(world.GetCounts().staticGroups, 1);  // 21 walls under one node: one Bullet object

    maze->SetLocalEulerAngles({0, 0, 90});  // x axis turns toward y
    Steps(1);
    EXPECT_NEAR(ball->WorldPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(ball->WorldPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(ball->LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ball->LocalPosition().y, 0.0f, 1e-4f);

    engine::RaycastHit hit;
    // The wall's centre is now at world (0, 4, 0), half-size 0.25 x 2 = 0.5.
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, wall->GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(hit.point.y, 4.5f, 0.002f);
    // The ball's sphere (radius 0.125 x 2) is where its node is.
    ASSERT_TRUE(world.Raycast({-3, 2, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, ball->GetComponent<engine::SphereCollider>());
    EXPECT_NEAR(hit.point.x, -0.25f, 0.002f);

    // With gravity along world -x the ball moves; its local position follows in parent units.
    world.SetGravity({-9.81f, 0, 0});
    Steps(12);
    const Vec3 local = ball->LocalPosition();
    const Vec3 worldPos = ball->WorldPosition();
    EXPECT_LT(worldPos.x, -0.05f);
    EXPECT_NEAR(local.y, -worldPos.x / 2.0f, 1e-4f);  // parent turned 90 degrees, scale 2
}

// Poses are written back body by body, each local to its parent: a ball whose node hangs under
// another falling ball is placed against where its carrier has just been written, and a sibling of
// the carrier against their turned, scaled parent.
TEST_F(PhysicsWorldTest, ABallUnderAnotherBallIsWrittenBackAgainstItsCarriersNewPose) {
    engine::Node* maze = scene.CreateNode("maze");
    maze->SetLocalScale(Vec3(2.0f));
    maze->SetLocalEulerAngles({0, 0, 30});
    engine::Node* carrier = Ball({0, 0, 0}, 0.25f, maze);
    engine::Node* rider = Ball({4, 0, 0}, 1.0f, carrier);  // 2 along the maze's x axis, 0.5 across
    engine::Node* beside = Ball({0, 3, 0}, 0.25f, maze);    // 6 along the maze's y axis
    Steps(60);
    const Vec3 fallen = carrier->WorldPosition();
    EXPECT_LT(fallen.y, -1.0f);
    // Falling freely, all three fell alike and kept their places.
    const float a = 30.0f * 3.14159265f / 180.0f;
    const Vec3 xAxis(std::cos(a), std::sin(a), 0.0f), yAxis(-std::sin(a), std::cos(a), 0.0f);
    EXPECT_NEAR(glm::length(rider->WorldPosition() - (fallen + xAxis * 2.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(beside->WorldPosition() - (fallen + yAxis * 6.0f)), 0.0f, 1e-3f);
    // And Bullet has the rider where its node is: a ray from above meets its top.
    engine::RaycastHit hit;
    const Vec3 at = rider->WorldPosition();
    ASSERT_TRUE(world.Raycast(at + Vec3(0, 5, 0), {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, rider->GetComponent<engine::SphereCollider>());
    EXPECT_NEAR(hit.point.y, at.y + 0.25f, 2e-3f);
}

// Each entering collider is reported once per entry, to the trigger's node; not while it stays,
// again after it left and came back; kinematic bodies count, a disabled collider does not.
TEST_F(PhysicsWorldTest, TriggerReportsEachEntryOnce) {
    world.SetGravity({0, 0, 0});
    auto* trigger = Trigger({0, 0, 0}, {1, 1, 1});
    auto* counter = trigger->GetNode()->AddComponent<EntryCounter>();
    engine::Node* ball = Ball({0, 3, 0}, 0.25f);
    engine::Node* flying = Ball({3, 0, 0}, 0.25f);
    flying->GetComponent<engine::RigidBody>()->SetKinematic(true);
    flying->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    engine::Node* kinematic = Ball({-3, 0, 0}, 0.25f);
    kinematic->GetComponent<engine::RigidBody>()->SetKinematic(true);
    Box({0, 0, 3}, {0.5f, 0.5f, 0.5f});  // a static box, moved into the trigger below
    Steps(2);
    EXPECT_TRUE(counter->entries.empty());

    ball->SetLocalPosition({0, 0.2f, 0});
    flying->SetLocalPosition({0.1f, 0, 0});
    Steps(30);  // stays inside
    ASSERT_EQ(counter->entries.size(), 1u);
    EXPECT_EQ(counter->entries[0], ball->GetComponent<engine::SphereCollider>());

    ball->SetLocalPosition({0, 3, 0});
    Steps(2);
    ball->SetLocalPosition({0, -0.2f, 0});
    kinematic->SetLocalPosition({-0.2f, 0, 0});
    Steps(2);
    ASSERT_EQ(counter->entries.size(), 3u);
    const std::vector<engine::Collider*> lastTwo(counter->entries.begin() + 1, counter->entries.end());
    EXPECT_THAT(lastTwo, testing::UnorderedElementsAre(ball->GetComponent<engine::SphereCollider>(),
                                                       kinematic->GetComponent<engine::SphereCollider>()));
    for (engine::Collider* c : counter->entries) EXPECT_NE(c, flying->GetComponent<engine::SphereCollider>());
}

// A trigger is felt by nothing: a ball falls through a trigger slab as through air, whether the
// solver takes the contacts island by island or in one batch (where it is handed the trigger's
// contacts too), and the slab reports it once.
TEST(PhysicsTriggerSolidityTest, ABallFallsThroughATriggerUnhindered) {
    for (bool apart : {true, false}) {
        SCOPED_TRACE(apart ? "island by island" : "one batch");
        testsupport::TempDir dir;
        engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = kStep, .dataFolder = dir.Path().string()}};
        engine::PhysicsWorld::Install(engine, engine::PhysicsSettings{.solveIslandsApart = apart});
        engine::Scene& scene = engine.GetScene();
        engine::Node* slab = scene.CreateNode("slab");
        auto* box = slab->AddComponent<engine::BoxCollider>();
        box->size = {2.0f, 0.2f, 2.0f};
        box->isTrigger = true;
        auto* counter = slab->AddComponent<EntryCounter>();
        engine::Node* ball = AddBall(scene, {0.0f, 0.5f, 0.0f}, 0.25f);
        auto* body = ball->GetComponent<engine::RigidBody>();
        for (int i = 0; i < 60; ++i) engine.RunFrame(kStep);  // half a second of free fall
        // Free fall from 0.5 for 0.5 s ends near 0.5 - 9.81 * 0.5^2 / 2 = -0.73, at 4.9 per second.
        EXPECT_LT(ball->WorldPosition().y, -0.6f);
        EXPECT_LT(body->Velocity().y, -4.5f);
        EXPECT_EQ(counter->entries.size(), 1u);
    }
}

// A ball so fast (or a step so long) that it jumps over a thin trigger between two steps is still
// reported, once, at every step length; one that ends a step inside is not reported twice, and
// one whose path misses the trigger is not reported at all.
TEST(PhysicsTriggerSweepTest, ABallThatCrossesATriggerWithinOneStepIsReportedOnce) {
    for (const float step : {1.0f / 120.0f, 0.05f, 0.1f}) {
        SCOPED_TRACE("step " + std::to_string(step));
        testsupport::TempDir dir;
        engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = step, .dataFolder = dir.Path().string()}};
        engine::PhysicsWorld::Install(engine).SetGravity({0, 0, 0});
        engine::Scene& scene = engine.GetScene();
        engine::Node* gate = scene.CreateNode("gate");
        auto* box = gate->AddComponent<engine::BoxCollider>();
        box->size = {0.2f, 2.0f, 2.0f};
        box->isTrigger = true;
        auto* counter = gate->AddComponent<EntryCounter>();
        const auto ball = [&](const Vec3& position, const Vec3& velocity) {
            engine::Node* n = scene.CreateNode("ball");
            n->SetLocalPosition(position);
            n->SetLocalScale(Vec3(0.25f));
            auto* collider = n->AddComponent<engine::SphereCollider>();
            n->AddComponent<engine::RigidBody>()->SetVelocity(velocity);
            return collider;
        };
        // 200 m/s from x = -5.5: no step ends with the ball touching the gate, at any of the steps.
        engine::SphereCollider* fast = ball({-5.5f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f});
        engine::SphereCollider* wide = ball({-5.5f, 3.0f, 0.0f}, {200.0f, 0.0f, 0.0f});
        engine::SphereCollider* slow = ball({-1.0f, -0.5f, 0.0f}, {0.5f / step, 0.0f, 0.0f});  // ends step 2 inside
        for (int i = 0; i < 8; ++i) engine.RunFrame(step);
        ASSERT_GT(fast->GetNode()->WorldPosition().x, 5.0f);
        EXPECT_EQ(std::count(counter->entries.begin(), counter->entries.end(), fast), 1);
        EXPECT_EQ(std::count(counter->entries.begin(), counter->entries.end(), slow), 1);
        EXPECT_EQ(std::count(counter->entries.begin(), counter->entries.end(), wide), 0);
    }
}

// A ball carried by its parent's turn from inside to beyond a trigger between two steps (a maze
// turned far in one step) is reported once; a ball and a trigger moved together by their common
// parent are not, however far they go in one step.
TEST_F(PhysicsWorldTest, ACarriedBallReportsTheTriggerItJumpedAndOneMovedWithItsTriggerDoesNot) {
    world.SetGravity({0, 0, 0});
    auto* gate = Trigger({7.5f, 0, 0}, {1, 21, 21});
    auto* counter = gate->GetNode()->AddComponent<EntryCounter>();
    engine::Node* maze = scene.CreateNode("maze");
    engine::Node* ball = Ball({6.0f, 6.0f, 0.0f}, 0.25f, maze);  // at 8.49 from the axis, short of the gate
    Steps(2);
    ASSERT_TRUE(counter->entries.empty());
    maze->SetLocalEulerAngles({0.0f, 0.0f, -45.0f});  // carries the ball to (8.49, 0), past the gate
    Steps(1);
    ASSERT_GT(ball->WorldPosition().x, 8.2f);
    ASSERT_EQ(counter->entries.size(), 1u);
    EXPECT_EQ(counter->entries[0], ball->GetComponent<engine::SphereCollider>());
    Steps(2);
    EXPECT_EQ(counter->entries.size(), 1u);

    // A ball whose step ends just inside a trigger, carried out of it by a turn before the next
    // step looks: reported once, when it got in.
    engine::Node* dial = scene.CreateNode("dial", nullptr);
    dial->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* dialGate = Box({7.5f, 0, -10.0f}, {1, 21, 1})->GetComponent<engine::BoxCollider>();
    dialGate->isTrigger = true;
    auto* dialCounter = dialGate->GetNode()->AddComponent<EntryCounter>();
    engine::Node* runner = Ball({6.8f, 0.0f, 0.0f}, 0.25f, dial);
    Steps(1);
    runner->GetComponent<engine::RigidBody>()->SetVelocity({12.0f, 0.0f, 0.0f});  // 0.1 a step: ends in the gate
    Steps(1);
    ASSERT_GT(runner->WorldPosition().x, 6.875f);
    dial->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    runner->GetComponent<engine::RigidBody>()->SetVelocity({0.0f, 0.0f, 0.0f});
    Steps(3);
    ASSERT_LT(runner->WorldPosition().x, 1.0f);
    EXPECT_EQ(dialCounter->entries.size(), 1u);

    // A level object's container moving its maze and its trigger together by 3 units in one step.
    engine::Node* container = scene.CreateNode("container");
    engine::Node* exit = Box({7.5f, 0, 20}, {1, 21, 1}, container);
    exit->GetComponent<engine::BoxCollider>()->isTrigger = true;
    auto* exitCounter = exit->AddComponent<EntryCounter>();
    engine::Node* inner = scene.CreateNode("inner-maze", container);
    Ball({6.5f, 0.0f, 20.0f}, 0.25f, inner);
    Steps(2);
    container->SetLocalPosition({-3.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(exitCounter->entries.empty());
}

// A ball switched off by the first trigger it meets is not reported by a second one it touched in
// the same step; when it comes back on inside, that is a new entry.
TEST_F(PhysicsWorldTest, ColliderSwitchedOffByAnEntryReachesNoOtherTrigger) {
    world.SetGravity({0, 0, 0});
    auto* a = Trigger({-0.4f, 0, 0}, {1, 1, 1})->GetNode()->AddComponent<SwitchOffOnEntry>();
    auto* b = Trigger({0.4f, 0, 0}, {1, 1, 1})->GetNode()->AddComponent<SwitchOffOnEntry>();
    engine::Node* ball = Ball({0, 3, 0}, 0.25f);
    Steps(1);
    ball->SetLocalPosition({0, 0, 0});  // inside both
    Steps(3);
    EXPECT_EQ(a->count + b->count, 1);
    ball->GetComponent<engine::SphereCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(a->count + b->count, 2);
}

// Triggers switched off and on in any order leave the others following their nodes: each one that
// is moved onto a ball reports it, and none that is off does.
TEST_F(PhysicsWorldTest, TriggersKeepFollowingTheirNodesAsOthersLeaveAndReturn) {
    world.SetGravity({0, 0, 0});
    std::vector<engine::BoxCollider*> triggers;
    std::vector<EntryCounter*> counters;
    for (int i = 0; i < 5; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        triggers.push_back(Trigger({x, 0, 0}, {1, 1, 1}));
        counters.push_back(triggers.back()->GetNode()->AddComponent<EntryCounter>());
        Ball({x, 5, 0}, 0.25f);
    }
    Steps(1);
    EXPECT_EQ(world.GetCounts().triggers, 5);

    triggers[0]->SetEnabled(false);  // the first and then the last of the world's list
    triggers[4]->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(world.GetCounts().triggers, 3);
    for (engine::BoxCollider* t : triggers) t->GetNode()->SetLocalPosition(t->GetNode()->LocalPosition() + Vec3(0, 5, 0));
    Steps(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(counters[i]->entries.size(), i == 0 || i == 4 ? 0u : 1u) << "trigger " << i;

    triggers[4]->SetEnabled(true);
    triggers[0]->SetEnabled(true);
    triggers[2]->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(world.GetCounts().triggers, 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(counters[i]->entries.size(), 1u) << "trigger " << i;
}

// Kinematic bodies stay where code puts them; back to dynamic they fall, starting from rest.
TEST_F(PhysicsWorldTest, KinematicSwitching) {
    engine::Node* ball = Ball({0, 5, 0}, 0.25f);
    auto* body = ball->GetComponent<engine::RigidBody>();
    Steps(30);
    EXPECT_LT(ball->WorldPosition().y, 4.9f);
    EXPECT_LT(body->Velocity().y, -1.0f);

    body->SetKinematic(true);
    ball->SetWorldPosition({0, 5, 0});
    Steps(30);
    EXPECT_FLOAT_EQ(ball->WorldPosition().y, 5.0f);
    EXPECT_TRUE(body->IsKinematic());

    body->SetKinematic(false);
    Steps(1);
    // One step of free fall from rest: v = g * dt.
    EXPECT_NEAR(body->Velocity().y, -9.81f * kStep, 1e-3f);
    Steps(29);
    EXPECT_LT(ball->WorldPosition().y, 4.9f);
}

// A switched-off node or a disabled collider leaves the world; back on, the same ball collides
// again. Sizes follow a parent's scale set after creation.
TEST_F(PhysicsWorldTest, SwitchedOffNodesLeaveTheWorldAndComeBack) {
    world.SetGravity({0, 0, 0});
    engine::Node* holder = scene.CreateNode("holder");
    engine::Node* ball = Ball({0, 0, 0}, 1.0f, holder);  // radius 0.5
    engine::Node* wall = Box({3, 0, 0}, {1, 1, 1});
    Steps(1);
    const auto full = world.GetCounts();
    EXPECT_EQ(full.bodies, 1);
    EXPECT_EQ(full.staticGroups, 1);

    engine::RaycastHit hit;
    holder->SetLocalScale(Vec3(0.5f));
    Steps(1);
    ASSERT_TRUE(world.Raycast({-5, 0, 0}, {1, 0, 0}, 10, hit));
    EXPECT_NEAR(hit.point.x, -0.25f, 0.002f);

    for (int round = 0; round < 3; ++round) {
        ball->SetActive(false);
        wall->GetComponent<engine::BoxCollider>()->SetEnabled(false);
        Steps(1);
        EXPECT_EQ(world.GetCounts().worldObjects, 0);
        EXPECT_FALSE(world.Raycast({-5, 0, 0}, {1, 0, 0}, 10, hit));
        ball->SetActive(true);
        wall->GetComponent<engine::BoxCollider>()->SetEnabled(true);
        Steps(1);
        EXPECT_EQ(world.GetCounts().worldObjects, full.worldObjects);
        ASSERT_TRUE(world.Raycast({-5, 0, 0}, {1, 0, 0}, 10, hit));
        EXPECT_EQ(hit.collider, ball->GetComponent<engine::SphereCollider>());
    }
}

// Colliders prepared on a switched-off node reach Bullet only when it is switched on, with the
// shape of their scale then (a scale changed after preparing is followed); one prepared and
// destroyed without ever being switched on leaves the world nothing to hold.
TEST_F(PhysicsWorldTest, PreparedCollidersComeInWhenSwitchedOnAtTheirScaleThen) {
    engine::Node* level = scene.CreateNode("level");
    level->SetActive(false);
    level->SetLocalScale(Vec3(2.0f));
    engine::Node* piece = scene.CreateNode("wall-piece", level);
    auto* hull = piece->AddComponent<engine::MeshCollider>();
    hull->mesh = Prism({{0, 1}, {2, 1}, {2, 0}, {0, 0}}, 0.35f);
    Box({-3, 0, 0}, {1, 1, 1}, level);
    engine::Node* gone = scene.CreateNode("level-thrown-away");
    gone->SetActive(false);
    Box({0, 0, 0}, {1, 1, 1}, gone);
    world.Prepare(*level);
    world.Prepare(*gone);
    Steps(2);
    EXPECT_EQ(world.GetCounts().worldObjects, 0);
    gone->Destroy();
    Steps(1);

    struct Case {
        float scale;
        float topY;  // the prism's top face, y = 1 in its mesh
    };
    for (const Case c : {Case{3.0f, 3.0f}, Case{2.0f, 2.0f}}) {  // prepared at 2
        SCOPED_TRACE(c.scale);
        level->SetLocalScale(Vec3(c.scale));
        level->SetActive(true);
        Steps(1);
        EXPECT_EQ(world.GetCounts().staticGroups, 1);
        engine::RaycastHit hit;
        ASSERT_TRUE(world.Raycast({1.5f, 10, 0}, {0, -1, 0}, 20, hit));
        EXPECT_EQ(hit.collider, hull);
        EXPECT_NEAR(hit.point.y, c.topY, 0.003f);
        level->SetActive(false);
        Steps(1);
    }
}

// Walls leaving a merged group (destroyed, switched off, switched back on in the same frame as
// others leave) leave the rest of the group answering for exactly the walls still there.
TEST_F(PhysicsWorldTest, GroupKeepsItsRemainingWallsAsOthersLeave) {
    engine::Node* maze = scene.CreateNode("maze");
    std::vector<engine::Node*> walls;
    for (int i = 0; i < 10; ++i) walls.push_back(Box({static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f}, maze));
    Steps(1);
    const auto wallAt = [&](int i) -> engine::Collider* {
        engine::RaycastHit hit;
        if (!world.Raycast({static_cast<float>(i), 5, 0}, {0, -1, 0}, 10, hit)) return nullptr;
        return hit.collider;
    };
    for (int i : {1, 4, 5, 8}) walls[i]->Destroy();
    walls[2]->SetActive(false);
    Steps(1);
    walls[2]->SetActive(true);
    walls[9]->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    walls[0]->Destroy();
    Steps(2);  // destruction ends the frame; the group is rebuilt at the next step
    EXPECT_EQ(world.GetCounts().staticGroups, 1);
    for (int i = 0; i < 10; ++i) {
        const bool present = i == 2 || i == 3 || i == 6 || i == 7;
        EXPECT_EQ(wallAt(i), present ? walls[i]->GetComponent<engine::BoxCollider>() : nullptr) << "wall " << i;
    }
}

// Destroying a tree of walls and balls mid-play (a level cleared) leaves nothing behind in Bullet.
TEST_F(PhysicsWorldTest, DestroyedTreeLeavesNothingBehind) {
    engine::Node* maze = scene.CreateNode("maze");
    for (int i = 0; i < 50; ++i) {
        engine::Node* piece = scene.CreateNode("wall-piece", maze);
        piece->SetLocalPosition({static_cast<float>(i) * 0.6f, 0, 0});
        piece->AddComponent<engine::MeshCollider>()->mesh = Prism({{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}}, 0.35f);
    }
    for (int i = 0; i < 10; ++i) Ball({static_cast<float>(i) * 0.6f + 0.25f, 1, 0}, 0.25f, maze);
    Steps(10);
    const auto counts = world.GetCounts();
    EXPECT_EQ(counts.staticGroups, 1);
    EXPECT_GT(counts.staticObjects, 1);  // 50 pieces in cells of nearby ones
    EXPECT_EQ(counts.worldObjects, counts.staticObjects + 10);
    maze->Destroy();
    Steps(2);
    EXPECT_EQ(world.GetCounts().worldObjects, 0);
}

// A falling ball is motion for the engine; once it rests Bullet lets it sleep and the frames are
// still; turning the floor under it wakes it, and that is motion again.
TEST_F(PhysicsWorldTest, AnAwakeBodyIsMotionAndASleepingOneIsNot) {
    engine::Node* floor = scene.CreateNode("floor");
    Box({0, -0.25f, 0}, {4, 0.5f, 4}, floor);
    Ball({0, 0.5f, 0}, 0.25f);
    Steps(10);
    EXPECT_TRUE(engine.MovedLastFrame());
    int frames = 0;
    while (engine.MovedLastFrame() && frames < 120 * 10) {
        Steps(1);
        ++frames;
    }
    EXPECT_FALSE(engine.MovedLastFrame()) << "the ball never went to sleep";
    floor->SetLocalRotation(glm::angleAxis(glm::radians(5.0f), Vec3(0, 0, 1)));
    Steps(1);
    EXPECT_TRUE(engine.MovedLastFrame());
}

// A row of floor pieces with a long rail beside them, split into several Bullet objects, answers
// like one: balls dropped over every piece and seam rest on it, rays find each piece and the rail
// wherever its cell is, and a turn of the parent carries every cell with the balls. Switched to one
// object per group in mid-play, the same balls keep resting where they were.
TEST_F(PhysicsWorldTest, WallsSplitIntoSeveralObjectsActAsOneGroup) {
    constexpr int kPieces = 40;
    world.SetMaxPiecesPerStaticObject(8);
    engine::Node* maze = scene.CreateNode("maze");
    std::vector<engine::Collider*> pieces;
    for (int i = 0; i < kPieces; ++i) {
        engine::Node* piece = scene.CreateNode("wall-piece", maze);
        piece->SetLocalPosition({0.5f * static_cast<float>(i), 0, 0});
        auto* collider = piece->AddComponent<engine::MeshCollider>();
        collider->mesh = Prism({{-0.25f, 0}, {0.25f, 0}, {0.25f, -0.5f}, {-0.25f, -0.5f}}, 0.35f);
        pieces.push_back(collider);
    }
    engine::Node* rail = Box({9.75f, 0.5f, -0.6f}, {20.0f, 1.0f, 0.2f}, maze);  // far longer than a piece
    std::vector<engine::Node*> balls;
    for (int i = 0; i < 20; ++i) balls.push_back(Ball({0.5f * static_cast<float>(i) * 2.0f + 0.25f * static_cast<float>(i % 2), 0.6f, 0}, 0.25f, maze));
    Steps(120);

    const auto split = world.GetCounts();
    EXPECT_EQ(split.staticGroups, 1);
    EXPECT_EQ(split.staticObjects, 8 + 1);  // 40 pieces halved down to cells of 5, and the rail
    EXPECT_EQ(split.worldObjects, split.staticObjects + 20);
    const auto expectResting = [&](const char* when) {
        SCOPED_TRACE(when);
        for (engine::Node* ball : balls) {
            EXPECT_NEAR(ball->WorldPosition().y, 0.125f, 0.004f) << "ball at x " << ball->WorldPosition().x;
            EXPECT_NEAR(ball->WorldPosition().z, 0.0f, 0.004f);
        }
    };
    const auto expectFound = [&](const char* when) {
        SCOPED_TRACE(when);
        engine::RaycastHit hit;
        for (int i = 0; i < kPieces; ++i) {
            ASSERT_TRUE(world.Raycast({0.5f * static_cast<float>(i), -3, 0}, {0, 1, 0}, 5, hit));
            EXPECT_EQ(hit.collider, pieces[static_cast<std::size_t>(i)]) << "piece " << i;
            EXPECT_NEAR(hit.point.y, -0.5f, 0.002f);
        }
        ASSERT_TRUE(world.Raycast({15, 0.5f, -3}, {0, 0, 1}, 5, hit));
        EXPECT_EQ(hit.collider, rail->GetComponent<engine::BoxCollider>());
        EXPECT_NEAR(hit.point.z, -0.7f, 0.002f);
    };
    expectResting("split");
    expectFound("split");

    world.SetMaxPiecesPerStaticObject(0);
    Steps(60);
    const auto whole = world.GetCounts();
    EXPECT_EQ(whole.staticObjects, 1);
    EXPECT_EQ(whole.worldObjects, 1 + 20);
    expectResting("in one object");
    expectFound("in one object");

    world.SetMaxPiecesPerStaticObject(4);
    Steps(1);
    maze->SetLocalEulerAngles({0, 180, 0});  // about y: the row now runs along -x, the rail at z 0.6
    Steps(1);
    for (engine::Node* ball : balls) EXPECT_NEAR(ball->WorldPosition().y, 0.125f, 0.004f);
    engine::RaycastHit hit;
    for (int i = 0; i < kPieces; ++i) {
        ASSERT_TRUE(world.Raycast({-0.5f * static_cast<float>(i), -3, 0}, {0, 1, 0}, 5, hit));
        EXPECT_EQ(hit.collider, pieces[static_cast<std::size_t>(i)]) << "turned piece " << i;
    }
    ASSERT_TRUE(world.Raycast({-15, 0.5f, 3}, {0, 0, -1}, 5, hit));
    EXPECT_EQ(hit.collider, rail->GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(hit.point.z, 0.7f, 0.002f);
}

// A ball rolling the length of a row of pieces under a slanted pull meets the same contacts
// whether the row is one Bullet object or many: it ends where it ends with the row in one piece.
// Where a ball ends after rolling for two seconds down a slight slope along a row of 60 wall
// pieces of this outline (their tops flat at y = 0, the ball starting on the first one).
Vec3 RollAlongARow(const engine::PhysicsSettings& settings, const std::vector<engine::Vec2>& outline) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = kStep, .dataFolder = dir.Path().string()}};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(engine, settings);
    world.SetGravity({4.0f, -9.81f, 0.0f});
    engine::Scene& scene = engine.GetScene();
    engine::Node* row = scene.CreateNode("row");
    for (int i = 0; i < 60; ++i) {
        engine::Node* piece = scene.CreateNode("wall-piece", row);
        piece->SetLocalPosition({0.5f * static_cast<float>(i), 0, 0});
        piece->AddComponent<engine::MeshCollider>()->mesh = Prism(outline, 0.35f);
    }
    engine::Node* ball = AddBall(scene, {0.1f, 0.3f, 0.0f}, 0.25f);
    for (int i = 0; i < 240; ++i) engine.RunFrame(kStep);
    return ball->WorldPosition();
}

TEST(PhysicsSplitGroupTest, ABallRollsAlikeOverOneObjectAndOverManyCells) {
    const std::vector<engine::Vec2> block{{-0.25f, 0}, {0.25f, 0}, {0.25f, -0.5f}, {-0.25f, -0.5f}};
    const Vec3 whole = RollAlongARow({.maxPiecesPerStaticObject = 0}, block);
    EXPECT_GT(whole.x, 5.0f);  // it rolled across many pieces (and many cells of 4)
    EXPECT_NEAR(whole.y, 0.125f, 0.004f);
    const Vec3 split = RollAlongARow({.maxPiecesPerStaticObject = 4}, block);
    EXPECT_NEAR(split.x, whole.x, 0.01f);
    EXPECT_NEAR(split.y, whole.y, 0.001f);
    EXPECT_NEAR(split.z, whole.z, 0.001f);
}

// Hulls that are not blocks (here trapezoids, as ring mazes have) meet a ball through their faces
// as they do through Bullet's general convex test: it rolls as far, touching the tops.
TEST(PhysicsHullFaceTest, ABallRollsAlikeOverHullsMetThroughTheirFacesAndThroughTheGeneralTest) {
    const std::vector<engine::Vec2> trapezoid{{-0.25f, 0}, {0.25f, 0}, {0.3f, -0.5f}, {-0.3f, -0.5f}};
    const Vec3 general = RollAlongARow({.faceContacts = false}, trapezoid);
    EXPECT_GT(general.x, 5.0f);
    EXPECT_NEAR(general.y, 0.125f, 0.004f);
    const Vec3 faces = RollAlongARow({.faceContacts = true}, trapezoid);
    EXPECT_NEAR(faces.x, general.x, 0.01f);
    EXPECT_NEAR(faces.y, general.y, 0.001f);
    EXPECT_NEAR(faces.z, general.z, 0.001f);
}

// A lone hull piece is a Bullet object of its own, met with the ball first or the piece first in
// the pair, whichever came into the world first: either way the ball comes to rest on
// its slanted side, touching it, neither sunk in nor floating.
TEST_F(PhysicsWorldTest, ABallRestsOnALoneHullPieceWhicheverCameFirst) {
    const float slant = glm::radians(30.0f);
    const Vec3 normal(-std::sin(slant), std::cos(slant), 0.0f);  // the slanted side's outward normal
    for (bool ballFirst : {true, false}) {
        SCOPED_TRACE(ballFirst ? "ball first" : "piece first");
        world.SetGravity(normal * -9.81f);
        engine::Node* ball = nullptr;
        if (ballFirst) {
            ball = Ball(normal * 0.6f, 0.25f);
            Steps(1);  // in the world before the piece
        }
        engine::Node* piece = scene.CreateNode("wall-piece");
        piece->SetLocalRotation(glm::angleAxis(slant, Vec3(0, 0, 1)));
        // A trapezoid whose top side (0.8 long) runs through the origin.
        piece->AddComponent<engine::MeshCollider>()->mesh =
            Prism({{-0.4f, 0}, {0.4f, 0}, {0.5f, -0.5f}, {-0.5f, -0.5f}}, 0.35f);
        if (!ballFirst) ball = Ball(normal * 0.6f, 0.25f);
        Steps(240);
        const float gap = glm::dot(ball->WorldPosition(), normal) - 0.125f;
        EXPECT_GT(gap, -0.002f);
        EXPECT_LT(gap, 0.002f);
        EXPECT_LT(glm::length(ball->GetComponent<engine::RigidBody>()->Velocity()), 0.05f);
        ball->Destroy();
        piece->Destroy();
        Steps(1);
    }
}

// Bodies placed at once come into Bullet a few a step, in the order they were placed: one still
// waiting stands where it was put, keeps a velocity given to it meanwhile, and then moves like
// the others; with no limit every body moves from the first step.
TEST(PhysicsEntryTest, BodiesPlacedAtOnceEnterAFewAStepInOrder) {
    for (int limit : {2, 0}) {
        SCOPED_TRACE(testing::Message() << "at most " << limit << " a step");
        testsupport::TempDir dir;
        engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = kStep, .dataFolder = dir.Path().string()}};
        engine::PhysicsWorld::Install(engine, engine::PhysicsSettings{.maxBodiesEnteringPerStep = limit});
        engine::Scene& scene = engine.GetScene();
        std::vector<engine::Node*> balls;
        for (int i = 0; i < 5; ++i) balls.push_back(AddBall(scene, {static_cast<float>(i), 1.0f, 0.0f}, 0.25f));
        balls[4]->GetComponent<engine::RigidBody>()->SetVelocity({0.0f, 0.0f, 3.0f});
        engine.RunFrame(kStep);  // one step
        const auto fell = [&](int i) { return balls[static_cast<std::size_t>(i)]->WorldPosition().y < 1.0f; };
        const int firstStep = limit > 0 ? limit : 5;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(fell(i), i < firstStep) << "ball " << i;
        if (limit > 0) {
            EXPECT_EQ(balls[4]->WorldPosition().z, 0.0f);  // waiting: not moved by its velocity yet
        } else {
            EXPECT_GT(balls[4]->WorldPosition().z, 0.0f);
        }
        for (int i = 0; i < 3; ++i) engine.RunFrame(kStep);
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(fell(i)) << "ball " << i;
        EXPECT_GT(balls[4]->WorldPosition().z, 0.0f);  // the velocity given while it waited
        EXPECT_NEAR(balls[4]->GetComponent<engine::RigidBody>()->Velocity().z, 3.0f, 1e-3f);
    }
}

}  // namespace
