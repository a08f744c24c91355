// One physics step of 150 balls inside a 500-piece maze turning 2 degrees per step, through the
// engine layer (every wall its own node and collider) and written directly against Bullet in its
// cheapest form (all walls in one compound, so a turn moves one broadphase entry). Both run in the
// same process; each reports its mean and 99th-percentile step time.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"

namespace {

using engine::Vec3;

constexpr float kStep = 1.0f / 120.0f;
constexpr float kTurnDegrees = 2.0f;
constexpr float kWallLength = 0.35f;
constexpr float kBall = 0.25f;
constexpr int kRings = 5;
constexpr int kSlotsPerRing = 104;  // 4 left open per ring: 500 pieces
constexpr int kBalls = 150;
constexpr int kWarmUpSteps = 120;
constexpr float kPi = 3.14159265358979f;

// The eight corners of every wall piece, in the maze's local space.
std::vector<std::vector<Vec3>> MazePieces() {
    std::vector<std::vector<Vec3>> pieces;
    for (int ring = 0; ring < kRings; ++ring) {
        const float r = 2.0f + static_cast<float>(ring), r2 = r + 0.5f;
        for (int i = 0; i < kSlotsPerRing; ++i) {
            if (i % 26 == 13) continue;  // gaps
            const float a0 = 2 * kPi * static_cast<float>(i) / kSlotsPerRing;
            const float a1 = 2 * kPi * static_cast<float>(i + 1) / kSlotsPerRing;
            std::vector<Vec3> c;
            for (float z : {-kWallLength, kWallLength}) {
                c.push_back({r2 * std::cos(a1), r2 * std::sin(a1), z});
                c.push_back({r2 * std::cos(a0), r2 * std::sin(a0), z});
                c.push_back({r * std::cos(a0), r * std::sin(a0), z});
                c.push_back({r * std::cos(a1), r * std::sin(a1), z});
            }
            pieces.push_back(std::move(c));
        }
    }
    return pieces;
}

// Ball start positions: two layers of a centred grid.
std::vector<Vec3> BallPositions() {
    std::vector<Vec3> out;
    const int perLayer = kBalls / 2, side = 9;
    for (int k = 0; k < kBalls; ++k) {
        const int h = k / perLayer, cell = k % perLayer;
        out.push_back({kBall * (static_cast<float>(cell % side) - 4.0f), kBall * (static_cast<float>(cell / side) - 4.0f),
                       kBall * (0.5f - static_cast<float>(h))});
    }
    return out;
}

void Report(benchmark::State& state, std::vector<double>& samples) {
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double s : samples) sum += s;
    const double mean = sum / static_cast<double>(samples.size());
    const double p99 = samples[static_cast<std::size_t>(0.99 * static_cast<double>(samples.size() - 1))];
    state.counters["mean_us"] = mean * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["p99_over_mean"] = p99 / mean;
}

template <class StepFn>
void Measure(benchmark::State& state, StepFn&& step) {
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    Report(state, samples);
}

// ---- through the engine layer -------------------------------------------------------------------

void BM_EngineLayerStep(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tw_physics_bench";
    engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = kStep, .dataFolder = dir.string()}};
    engine::PhysicsWorld::Install(engine);
    engine::Scene& scene = engine.GetScene();
    engine::Node* maze = scene.CreateNode("main-level-obj");
    for (auto& corners : MazePieces()) {
        engine::Node* piece = scene.CreateNode("wall-piece", maze);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(corners);
        piece->AddComponent<engine::MeshCollider>()->mesh = mesh;
    }
    for (float z : {kWallLength + 0.5f, -0.5f - kWallLength}) {
        engine::Node* plate = scene.CreateNode("edge-collider", maze);
        plate->SetLocalPosition({0, 0, z});
        plate->AddComponent<engine::BoxCollider>()->size = {17.5f, 17.5f, 1.0f};
    }
    for (const Vec3& p : BallPositions()) {
        engine::Node* ball = scene.CreateNode("ball", maze);
        ball->SetLocalPosition(p);
        ball->SetLocalScale(Vec3(kBall));
        ball->AddComponent<engine::SphereCollider>();
        ball->AddComponent<engine::RigidBody>();
    }
    Measure(state, [&] {
        maze->RotateLocal({0, 0, 1}, kTurnDegrees);
        engine.RunFrame(kStep);  // exactly one physics step
    });
    state.counters["bullet_objects"] = engine::PhysicsWorld::Of(engine)->GetCounts().worldObjects;
}

// ---- directly against Bullet --------------------------------------------------------------------

struct DirectWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btCompoundShape compound;
    btCollisionObject maze;
    btSphereShape ballShape{kBall * 0.5f};
    std::vector<std::unique_ptr<btRigidBody>> balls;
    float angle = 0.0f;

    DirectWorld() {
        world.setGravity({0, -9.81f, 0});
        for (auto& corners : MazePieces()) {
            btConvexHullComputer hull;
            const btScalar shrunk = hull.compute(&corners[0].x, sizeof(Vec3), static_cast<int>(corners.size()), 0.01f, 0.25f);
            auto shape = std::make_unique<btConvexHullShape>();
            for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
            shape->recalcLocalAabb();
            shape->setMargin(shrunk);
            compound.addChildShape(btTransform::getIdentity(), shape.get());
            shapes.push_back(std::move(shape));
        }
        for (float z : {kWallLength + 0.5f, -0.5f - kWallLength}) {
            auto plate = std::make_unique<btBoxShape>(btVector3(8.75f, 8.75f, 0.5f));
            compound.addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0, z}), plate.get());
            shapes.push_back(std::move(plate));
        }
        maze.setCollisionShape(&compound);
        maze.setFriction(0.6f);
        world.addCollisionObject(&maze, 2, 1);
        btVector3 inertia;
        ballShape.calculateLocalInertia(1.0f, inertia);
        for (const Vec3& p : BallPositions()) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ballShape, inertia);
            info.m_startWorldTransform.setOrigin({p.x, p.y, p.z});
            info.m_friction = 0.6f;
            info.m_angularDamping = 1.0f - std::exp(-0.05f);
            auto body = std::make_unique<btRigidBody>(info);
            body->setCcdMotionThreshold(kBall * 0.25f);
            body->setCcdSweptSphereRadius(kBall * 0.45f);
            world.addRigidBody(body.get(), 1, 3);
            balls.push_back(std::move(body));
        }
    }
    ~DirectWorld() {
        for (auto& b : balls) world.removeRigidBody(b.get());
        world.removeCollisionObject(&maze);
    }

    // Turns the maze; with carryBalls the balls turn with it, as children of a turned node do.
    void Step(bool carryBalls) {
        angle += kTurnDegrees * kPi / 180.0f;
        maze.setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), angle)));
        if (carryBalls) {
            const btTransform turn(btQuaternion(btVector3(0, 0, 1), kTurnDegrees * kPi / 180.0f));
            for (auto& b : balls) {
                const btTransform t = turn * b->getWorldTransform();
                b->setWorldTransform(t);
                b->setInterpolationWorldTransform(t);
                b->activate(true);
            }
        }
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_DirectCompoundStep(benchmark::State& state) {
    DirectWorld w;
    const bool carry = state.range(0) != 0;
    Measure(state, [&] { w.Step(carry); });
}

}  // namespace

// Order: direct first and last around ours, so drift in machine load shows.
BENCHMARK(BM_DirectCompoundStep)->Arg(1)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineLayerStep)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectCompoundStep)->Arg(0)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
