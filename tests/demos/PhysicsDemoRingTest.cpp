// The physics demo's ring, headless: while it turns by code at 3 degrees per physics step, a closed
// ring keeps all its balls for 2,000 steps; with its gaps open, balls do get out (so the count works).

#include <gtest/gtest.h>

#include <vector>

#include "demos/PhysicsDemoScene.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kStep = 1.0f / 120.0f;

class ExitCounter : public engine::Component {
public:
    int* count = nullptr;
    void OnTriggerEnter(engine::Collider&) override { ++*count; }
};

struct RunResult {
    int exitEntries = 0;
    int ballsOutside = 0;  // balls farther from the axis than the outer ring, or off the slab
};

RunResult TurnRing(bool gapsOpen, int steps) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = kStep, .dataFolder = dir.Path().string()}};
    engine::PhysicsWorld::Install(engine);
    RunResult result;
    engine::Node* ring = nullptr;
    engine.RegisterScene("ring", [&](engine::Scene& scene) {
        ring = demos::BuildPhysicsDemo(scene, {.gapsOpen = gapsOpen, .balls = 60, .visuals = false});
        for (engine::Node* trigger : scene.Root()->Children().front()->Children()) {
            if (trigger->Name() == demos::kPhysicsDemoExit) trigger->AddComponent<ExitCounter>()->count = &result.exitEntries;
        }
    });
    engine.LoadSceneNow("ring");
    for (int i = 0; i < steps; ++i) {
        ring->RotateLocal({0, 0, 1}, 3.0f);
        engine.RunFrame(kStep);  // one physics step per frame
    }
    for (engine::Node* ball : ring->Children()) {
        if (ball->Name() != "ball") continue;
        const engine::Vec3 p = ball->WorldPosition();
        if (glm::length(engine::Vec2(p.x, p.y)) > 3.1f || std::abs(p.z) > 0.35f) ++result.ballsOutside;
    }
    return result;
}

TEST(PhysicsDemoRing, ClosedRingKeepsEveryBallWhileTurning) {
    const RunResult r = TurnRing(false, 2000);
    EXPECT_EQ(r.exitEntries, 0);
    EXPECT_EQ(r.ballsOutside, 0);
}

TEST(PhysicsDemoRing, OpenRingLetsBallsOut) {
    const RunResult r = TurnRing(true, 2000);
    EXPECT_GT(r.exitEntries, 0);
    EXPECT_GT(r.ballsOutside, 0);
}

}  // namespace
