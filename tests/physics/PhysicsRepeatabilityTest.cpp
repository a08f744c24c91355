// The same physics scene, built and stepped the same way, must end in bit-identical poses however
// the allocator placed its objects: otherwise two runs with the same seed drift apart.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vec3;

constexpr float kStep = 1.0f / 120.0f;
constexpr int kBalls = 40;
constexpr int kSteps = 360;

struct Pose {
    Vec3 start;  // where the ball was dropped, in world space
    Vec3 position;
    engine::Quat rotation;
};

// Heap blocks held while a scene is built, between its objects, so the next objects land at other
// addresses and in another relative layout than in a run without them.
class HeapPadding {
public:
    explicit HeapPadding(std::size_t seed) : seed_(seed) {}
    void Next() {
        if (seed_ == 0) return;
        seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
        blocks_.push_back(std::make_unique<char[]>(16 + (seed_ >> 33) % 700));
    }

private:
    std::size_t seed_;
    std::vector<std::unique_ptr<char[]>> blocks_;
};

// A closed tray of walls in two groups (outer frame and inner baffles, under different parents),
// with a crowd of balls that pile up against each other while the tray turns back and forth.
// Returns every ball's pose, in creation order, after kSteps steps.
std::vector<Pose> RunTray(std::size_t paddingSeed) {
    testsupport::TempDir dir;
    HeapPadding padding(paddingSeed);
    engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = kStep, .dataFolder = dir.Path().string()}};
    engine::PhysicsWorld::Install(engine);
    engine::Scene& scene = engine.GetScene();

    engine::Node* tray = scene.CreateNode("tray");
    engine::Node* frame = scene.CreateNode("frame", tray);
    engine::Node* baffles = scene.CreateNode("baffles", tray);
    auto wall = [&](engine::Node* parent, const Vec3& at, const Vec3& size) {
        engine::Node* n = scene.CreateNode("wall", parent);
        n->SetLocalPosition(at);
        n->AddComponent<engine::BoxCollider>()->size = size;
        padding.Next();
    };
    wall(frame, {0, -1.6f, 0}, {3.4f, 0.2f, 1});
    wall(frame, {0, 1.6f, 0}, {3.4f, 0.2f, 1});
    wall(frame, {-1.6f, 0, 0}, {0.2f, 3.4f, 1});
    wall(frame, {1.6f, 0, 0}, {0.2f, 3.4f, 1});
    wall(frame, {0, 0, -0.3f}, {3.4f, 3.4f, 0.1f});
    wall(frame, {0, 0, 0.3f}, {3.4f, 3.4f, 0.1f});
    for (int i = 0; i < 3; ++i) wall(baffles, {-0.8f + 0.8f * static_cast<float>(i), -0.4f, 0}, {0.1f, 0.8f, 1});

    struct Ball {
        engine::Node* node;
        Vec3 start;
    };
    std::vector<Ball> balls;
    auto addBall = [&](int i) {
        engine::Node* ball = scene.CreateNode("ball", tray);
        ball->SetLocalPosition({-1.2f + 0.3f * static_cast<float>(i % 9), 0.2f + 0.3f * static_cast<float>(i / 9),
                                0.05f * static_cast<float>(i % 3 - 1)});
        ball->SetLocalScale(Vec3(0.25f));
        ball->AddComponent<engine::SphereCollider>();
        ball->AddComponent<engine::RigidBody>();
        balls.push_back({ball, ball->WorldPosition()});
        padding.Next();
    };
    for (int i = 0; i < kBalls; ++i) addBall(i);

    for (int step = 0; step < kSteps; ++step) {
        tray->RotateLocal({0, 0, 1}, (step / 60) % 2 == 0 ? 1.5f : -1.5f);
        engine.RunFrame(kStep);
        if (step == kSteps / 3) {
            // Balls leave and new ones drop in, as they do in play: the world's records of the
            // leavers are dropped and the newcomers' take their place.
            std::vector<Ball> kept;
            for (std::size_t i = 0; i < balls.size(); ++i) {
                if (i % 3 == 0) {
                    balls[i].node->Destroy();
                } else {
                    kept.push_back(balls[i]);
                }
            }
            balls = std::move(kept);
            for (int i = 0; i < 9; ++i) addBall(i + 27);
        }
    }
    std::vector<Pose> poses;
    for (const Ball& b : balls) poses.push_back({b.start, b.node->WorldPosition(), b.node->WorldRotation()});
    return poses;
}

TEST(PhysicsRepeatabilityTest, SameSceneEndsInTheSamePosesWhereverItsObjectsAreAllocated) {
    const std::vector<Pose> reference = RunTray(0);
    // The balls must actually have fallen and tumbled, or equal poses would prove nothing.
    int moved = 0;
    for (const Pose& p : reference) moved += glm::length(p.position - p.start) > 0.5f ? 1 : 0;
    ASSERT_GT(moved, static_cast<int>(reference.size()) * 3 / 4);

    std::vector<std::unique_ptr<char[]>> shift;  // moves the whole next run along the heap
    for (std::size_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        shift.push_back(std::make_unique<char[]>(48 * seed + 8));
        const std::vector<Pose> again = RunTray(seed);
        ASSERT_EQ(again.size(), reference.size());
        // Exact equality: the same inputs in the same order give the same bits.
        int differing = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            if (again[i].position != reference[i].position || again[i].rotation != reference[i].rotation) ++differing;
        }
        EXPECT_EQ(differing, 0) << "balls whose final pose differs from the first run's";
    }
}

}  // namespace
