// The shipped ball colours as players see them: the colours that meet in one maze (neighbours in
// the ordinal rule) differ in lightness as well as hue, stay apart for viewers with protanopia or
// deuteranopia, and every ball stands out from the dark back plate. The figures are printed for
// the record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "game/GameConfig.h"
#include "game/Progression.h"
#include "tests/support/ColourVision.h"

namespace {

using testsupport::ContrastRatio;
using testsupport::DeltaE;
using testsupport::LabAsSeen;
using testsupport::RelativeLuminance;
using testsupport::Srgb;
using testsupport::Vision;

Srgb Of(const engine::Rgba& c) { return {c.r, c.g, c.b}; }

TEST(BallPaletteTest, TheMeasuresTellKnownColoursApart) {
    EXPECT_NEAR(ContrastRatio(RelativeLuminance({1, 1, 1}), RelativeLuminance({0, 0, 0})), 21.0f, 1e-3f);
    EXPECT_NEAR(LabAsSeen({1, 1, 1}, Vision::Normal)[0], 100.0f, 0.1f);
    // Red and green, far apart for most viewers, nearly merge for a deuteranope and a protanope.
    const Srgb red{0.85f, 0.25f, 0.2f}, green{0.45f, 0.55f, 0.1f};
    const float normal = DeltaE(LabAsSeen(red, Vision::Normal), LabAsSeen(green, Vision::Normal));
    EXPECT_GT(normal, 40.0f);
    EXPECT_LT(DeltaE(LabAsSeen(red, Vision::Deuteranopia), LabAsSeen(green, Vision::Deuteranopia)), normal / 3.0f);
    EXPECT_LT(DeltaE(LabAsSeen(red, Vision::Protanopia), LabAsSeen(green, Vision::Protanopia)), normal / 2.0f);
}

TEST(BallPaletteTest, NeighbouringBallColoursDifferInLightnessAndForColourBlindViewers) {
    std::string error;
    const std::optional<Quarrytone::Tumblewick::GameConfig> config =
        Quarrytone::Tumblewick::GameConfig::LoadFromContent(error);
    ASSERT_TRUE(config) << error;
    const auto& balls = config->colors.balls;
    const auto& t = config->tuning;
    // The colours that meet in one maze: where the material changes from one ordinal to the next,
    // over every ball count a maze receives.
    std::set<std::pair<int, int>> neighbours;
    std::set<int> used{0};
    for (int k = 1; k < t.maxNumBalls; ++k) {
        const int a = Quarrytone::Tumblewick::BallMaterialIndex(k - 1, t.startingBalls, t.numBallsToIncrease,
                                                                static_cast<int>(balls.size()));
        const int b = Quarrytone::Tumblewick::BallMaterialIndex(k, t.startingBalls, t.numBallsToIncrease,
                                                                static_cast<int>(balls.size()));
        if (a != b) neighbours.insert({std::min(a, b), std::max(a, b)});
        used.insert(b);
    }
    // Every colour the ball counts reach meets the one before it.
    ASSERT_GE(used.size(), 2u);
    ASSERT_GE(neighbours.size(), used.size() - 1);

    for (const auto& [a, b] : neighbours) {
        const Srgb ca = Of(balls[static_cast<std::size_t>(a)]), cb = Of(balls[static_cast<std::size_t>(b)]);
        const float lightness = std::abs(LabAsSeen(ca, Vision::Normal)[0] - LabAsSeen(cb, Vision::Normal)[0]);
        const float normal = DeltaE(LabAsSeen(ca, Vision::Normal), LabAsSeen(cb, Vision::Normal));
        const float protan = DeltaE(LabAsSeen(ca, Vision::Protanopia), LabAsSeen(cb, Vision::Protanopia));
        const float deutan = DeltaE(LabAsSeen(ca, Vision::Deuteranopia), LabAsSeen(cb, Vision::Deuteranopia));
        std::printf("balls %d-%d: dL* %.1f, dE %.1f, protanopia dE %.1f, deuteranopia dE %.1f\n", a, b, lightness,
                    normal, protan, deutan);
        SCOPED_TRACE(testing::Message() << "ball colours " << a << " and " << b);
        EXPECT_GE(lightness, 15.0f);
        EXPECT_GE(normal, 40.0f);
        EXPECT_GE(protan, 20.0f);
        EXPECT_GE(deutan, 20.0f);
    }

    // Every ball's own colour against the plate behind it.
    const float plate = RelativeLuminance(Of(config->colors.backPlate));
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const float ratio = ContrastRatio(RelativeLuminance(Of(balls[i])), plate);
        std::printf("ball %zu against the back plate: %.2f : 1\n", i, ratio);
        EXPECT_GE(ratio, 3.0f) << "ball colour " << i;
    }
}

}  // namespace
