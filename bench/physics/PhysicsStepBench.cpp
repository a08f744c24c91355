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
#include <memory>
#include <vector>

#include "bench/physics/TurningMaze.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using engine::Vec3;
using namespace benchscene;

constexpr int kWarmUpSteps = 120;
constexpr float kPi = 3.14159265358979f;

// Sorts the caller's samples in place and needs at least one, since it divides by their number.
// With 2000 samples the percentile index is 0.99 * 1999 = 1979.01, cut to 1979, which leaves 20
// slower steps above it.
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

// Times each step itself and passes the seconds on through SetIterationTime, so a benchmark using
// it has to be registered with UseManualTime.
template <class StepFn>
void Measure(benchmark::State& state, StepFn&& step) {
    // These steps run untimed, so the balls' first moves from their start grid stay out of the
    // samples.
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        // Stored after the clock has been read, so growth of the vector is not part of a step's
        // time.
        samples.push_back(s);
    }
    Report(state, samples);
}

// ---- through the engine layer -------------------------------------------------------------------

void BM_EngineLayerStep(benchmark::State& state) {
    TurningMaze scene;
    Measure(state, [&] { scene.Step(); });
    state.counters["bullet_objects"] = engine::PhysicsWorld::Of(scene.Engine())->GetCounts().worldObjects;
}

// ---- directly against Bullet --------------------------------------------------------------------

struct DirectWorld {
    // Member order matters: the world holds pointers to the four objects above it, so they must be
    // built before it and destroyed after it.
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
            // Moves the hull's faces inwards by up to 0.01 and returns the distance really used,
            // which may be less on a thin piece. That distance becomes the margin below, so hull
            // plus margin comes back to about the original size.
            const btScalar shrunk = hull.compute(&corners[0].x, sizeof(Vec3), static_cast<int>(corners.size()), 0.01f, 0.25f);
            auto shape = std::make_unique<btConvexHullShape>();
            // The false puts off the bounding box update for each point; recalcLocalAabb does it
            // once for all of them.
            for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
            shape->recalcLocalAabb();
            shape->setMargin(shrunk);
            // The corners are already in maze coordinates, hence the identity transform. The
            // compound does not own its children, so shapes keeps them alive.
            compound.addChildShape(btTransform::getIdentity(), shape.get());
            shapes.push_back(std::move(shape));
        }
        // Closes both open ends of the maze. The half thickness is 0.5 and the centre lies 0.5
        // beyond the wall end, so the inner face sits exactly at kWallLength.
        for (float z : {kWallLength + 0.5f, -0.5f - kWallLength}) {
            auto plate = std::make_unique<btBoxShape>(btVector3(8.75f, 8.75f, 0.5f));
            compound.addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0, z}), plate.get());
            shapes.push_back(std::move(plate));
        }
        maze.setCollisionShape(&compound);
        maze.setFriction(0.6f);
        // Group 2 with mask 1: the maze meets only the balls, which are in group 1. Their mask 3
        // (1 + 2) lets them meet each other and the maze; a pair needs both masks to agree.
        world.addCollisionObject(&maze, 2, 1);
        btVector3 inertia;
        ballShape.calculateLocalInertia(1.0f, inertia);
        for (const Vec3& p : BallPositions()) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ballShape, inertia);
            info.m_startWorldTransform.setOrigin({p.x, p.y, p.z});
            info.m_friction = 0.6f;
            // Bullet multiplies the spin by (1 - damping) to the power of the time step, so this
            // value gives a decay of exp(-0.05 t), about 4.9 % per second.
            info.m_angularDamping = 1.0f - std::exp(-0.05f);
            auto body = std::make_unique<btRigidBody>(info);
            // Continuous collision starts once a ball moves more than a quarter of its diameter in
            // a step, which keeps fast balls from passing through walls. The swept sphere has 90 %
            // of the ball's radius.
            body->setCcdMotionThreshold(kBall * 0.25f);
            body->setCcdSweptSphereRadius(kBall * 0.45f);
            world.addRigidBody(body.get(), 1, 3);
            balls.push_back(std::move(body));
        }
    }
    // The balls, the maze and the shapes are declared after the world and so are destroyed before
    // it; they have to leave it first.
    ~DirectWorld() {
        for (auto& b : balls) world.removeRigidBody(b.get());
        world.removeCollisionObject(&maze);
    }

    // Turns the maze; with carryBalls the balls turn with it, as children of a turned node do.
    void Step(bool carryBalls) {
        // The maze is placed from the summed angle, while the balls below get only this step's
        // turn on top of where they are.
        angle += kTurnDegrees * kPi / 180.0f;
        maze.setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), angle)));
        if (carryBalls) {
            const btTransform turn(btQuaternion(btVector3(0, 0, 1), kTurnDegrees * kPi / 180.0f));
            for (auto& b : balls) {
                // Multiplying from the left turns position and orientation about the world's z
                // axis, which is also the maze's axis. Velocities are left as they were.
                const btTransform t = turn * b->getWorldTransform();
                b->setWorldTransform(t);
                // Set along with the world transform so that Bullet's interpolation state does not
                // keep the pose from before the turn.
                b->setInterpolationWorldTransform(t);
                // A sleeping ball would not be simulated after being moved by hand.
                b->activate(true);
            }
        }
        // Zero substeps selects Bullet's variable step mode: exactly one step of kStep, with no
        // time carried over between calls.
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
// The same fixed iteration count for all three runs gives each percentile the same number of
// samples.
BENCHMARK(BM_EngineLayerStep)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Here the balls are not carried, so the maze turns around them and moves them only through
// contacts.
BENCHMARK(BM_DirectCompoundStep)->Arg(0)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
