// A counted ball's flight to the next maze: it eases into its landing, keeps its 0.75 s and calls
// its callback once, after the last step has put it on its target.

#include <gtest/gtest.h>

#include <vector>

#include "game/Sphere.h"
#include "platform/core/Engine.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::Tumblewick::Sphere;

TEST(SphereFlightTest, ProgressStartsAtTheEvenSpeedNeverRunsBackAndLandsAtRest) {
    EXPECT_FLOAT_EQ(Sphere::FlightProgress(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Sphere::FlightProgress(1.0f), 1.0f);
    // Slopes by finite differences: 1 at the start (no hitch after leaving the maze), 0 at the end.
    const float h = 1e-3f;
    EXPECT_NEAR(Sphere::FlightProgress(h) / h, 1.0f, 2e-3f);
    EXPECT_NEAR((1.0f - Sphere::FlightProgress(1.0f - h)) / h, 0.0f, 3e-3f);
    float last = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        const float p = Sphere::FlightProgress(static_cast<float>(i) / 100.0f);
        EXPECT_GE(p, last) << "step " << i;
        EXPECT_LE(p, 1.0f) << "step " << i;
        last = p;
    }
    // Ahead of an even flight in the middle: half the time covers 5/8 of the way.
    EXPECT_FLOAT_EQ(Sphere::FlightProgress(0.5f), 0.625f);
}

TEST(SphereFlightTest, AFlightEasesAlongTheLineKeepsItsTimeAndCallsBackOnceOnTheTarget) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::Node* node = engine.GetScene().CreateNode("ball");
    auto* ball = node->AddComponent<Sphere>();
    node->SetWorldPosition({2.0f, 0.0f, 0.0f});
    const engine::Vec3 target{0.0f, -15.0f, 0.0f};
    std::vector<engine::Vec3> atCallback;
    ball->AnimateTo(target, [&] { atCallback.push_back(node->WorldPosition()); });

    // 0.75 s in 45 frames of 1/60 s; in the middle (frame 22, t = 22/45) the ball is ahead of an
    // even flight and on the straight line between its ends.
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 22; ++i) engine.RunFrame(frame);
    const engine::Vec3 mid = node->WorldPosition();
    const float t = ball->timer / Sphere::kFlightSeconds;
    EXPECT_GT(-mid.y / 15.0f, t + 0.1f);
    EXPECT_NEAR(mid.x / 2.0f, 1.0f + mid.y / 15.0f, 1e-4f);
    EXPECT_TRUE(atCallback.empty());

    for (int i = 0; i < 30; ++i) engine.RunFrame(frame);
    ASSERT_EQ(atCallback.size(), 1u);
    EXPECT_NEAR(atCallback[0].x, target.x, 1e-5f);
    EXPECT_NEAR(atCallback[0].y, target.y, 1e-5f);
    EXPECT_FALSE(ball->isAnimating);
    EXPECT_FLOAT_EQ(ball->timer, Sphere::kFlightSeconds);
}

}  // namespace
