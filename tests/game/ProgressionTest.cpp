// The game's counting rules: ball growth over many completions, ball colours, the interstitial
// cadence and the pointer direction.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/Progression.h"

namespace {

using namespace Quarrytone::Tumblewick;

TEST(ProgressionTest, BallCountGrowsEveryTenCompletionsUpTo150) {
    // Defaults: 15 balls, +15 every 10 completions, ceiling 150.
    const GameTuning rules;
    BallGrowth g{15, 10, 0};
    std::vector<int> totalAfter(101, 0);
    std::vector<int> addedAt(101, 0);
    for (int completion = 1; completion <= 100; ++completion) {
        g = CompleteLevelGrowth(g.numBallsTotal, g.numLevelsLeftTillBallIncrease, rules);
        totalAfter[completion] = g.numBallsTotal;
        addedAt[completion] = g.ballsAdded;
    }
    EXPECT_EQ(totalAfter[9], 15);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(totalAfter[10 * k], 15 + 15 * k) << "after completion " << 10 * k;
        EXPECT_EQ(totalAfter[10 * k + 9], 15 + 15 * k);
        EXPECT_EQ(addedAt[10 * k], 15);
    }
    EXPECT_EQ(totalAfter[90], 150);
    // The 100th completion: the ceiling is reached (150 >= 150), so the counter resets and 0 is added.
    EXPECT_EQ(addedAt[100], 0);
    EXPECT_EQ(totalAfter[100], 150);
    EXPECT_EQ(g.numLevelsLeftTillBallIncrease, 10);
}

TEST(ProgressionTest, BallCountsOfANewGameFollowTheGrowthRule) {
    GameTuning rules;
    rules.startingBalls = 15;
    rules.numLevelsTillBallIncrease = 4;
    rules.numBallsToIncrease = 10;
    rules.maxNumBalls = 35;
    const std::vector<int> counts = BallCountsOfNewGame(14, rules);
    // Four levels at each count; the third increase stops at the ceiling.
    EXPECT_EQ(counts, (std::vector<int>{15, 15, 15, 15, 25, 25, 25, 25, 35, 35, 35, 35, 35, 35}));
    EXPECT_TRUE(BallCountsOfNewGame(0, rules).empty());
}

TEST(ProgressionTest, GrowthEdgeCases) {
    struct Case {
        int total, countdown;
        BallGrowth expected;
    };
    const GameTuning rules;
    const Case cases[] = {
        {140, 1, {150, 10, 10}},   // an increase due near the ceiling adds only what fits
        {15, 2, {15, 1, 0}},       // not due yet: the counter falls
        {160, 0, {160, -1, 0}},    // above the ceiling: nothing added, the counter keeps falling
        {160, -5, {160, -6, 0}},
        {15, -3, {30, 10, 15}},    // a counter already below zero grows at the next completion
        {160, std::numeric_limits<int>::min(), {160, std::numeric_limits<int>::min(), 0}},  // no wrap-around
    };
    for (const Case& c : cases) {
        const BallGrowth g = CompleteLevelGrowth(c.total, c.countdown, rules);
        EXPECT_EQ(g.numBallsTotal, c.expected.numBallsTotal) << c.total << "/" << c.countdown;
        EXPECT_EQ(g.numLevelsLeftTillBallIncrease, c.expected.numLevelsLeftTillBallIncrease) << c.total << "/" << c.countdown;
        EXPECT_EQ(g.ballsAdded, c.expected.ballsAdded) << c.total << "/" << c.countdown;
    }
}

TEST(ProgressionTest, ScoreStopsAtTheLargestIntInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int score, increase, expected;
    };
    const Case cases[] = {
        {0, 3, 3},
        {kMax - 3, 3, kMax},
        {kMax - 2, 3, kMax},  // a restored score near the limit: one more ball must not go negative
        {kMax, 1, kMax},
        {kMax, 0, kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(AddToScore(c.score, c.increase), c.expected) << c.score << "+" << c.increase;
}

TEST(ProgressionTest, BallColoursByOrdinal) {
    // Defaults: startingBalls 15, numBallsToIncrease 15. Ordinals 0..15 take the first material
    // (16 balls, since the test is ordinal <= 15), 16..29 the second, 30..44 the third...
    struct Case {
        int ordinal, materials, expected;
    };
    const Case cases[] = {{0, 7, 0}, {15, 7, 0}, {16, 7, 1}, {29, 7, 1}, {30, 7, 2}, {44, 7, 2},
                          {45, 3, 0}, {59, 3, 0}, {60, 3, 1}, {149, 7, 2}, {5, 1, 0}, {100, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BallMaterialIndex(c.ordinal, 15, 15, c.materials), c.expected) << "ordinal " << c.ordinal;
    }
}

TEST(ProgressionTest, InterstitialCadenceCountsTheNextLevelIndex) {
    // The popup of level n (counted from 1) closes with the next level index n % levels.
    for (int levelNumber = 1; levelNumber <= 9; ++levelNumber) {
        EXPECT_EQ(InterstitialDue(levelNumber % 32, 3), levelNumber % 3 == 0) << "level " << levelNumber;
    }
    EXPECT_TRUE(InterstitialDue(0, 3));  // wrap-around after the last level
    EXPECT_TRUE(InterstitialDue(5, 1));
}

TEST(ProgressionTest, MouseVectorIsTheUnitDirectionFromTheScreenCentre) {
    const engine::Vec2 right = MouseVector({540.0f, 480.0f}, 540, 960);
    EXPECT_FLOAT_EQ(right.x, 1.0f);
    EXPECT_FLOAT_EQ(right.y, 0.0f);
    const engine::Vec2 diagonal = MouseVector({0.0f, 0.0f}, 540, 960);
    EXPECT_NEAR(diagonal.x * diagonal.x + diagonal.y * diagonal.y, 1.0f, 1e-6f);
    EXPECT_LT(diagonal.x, 0.0f);
    const engine::Vec2 centre = MouseVector({270.0f, 480.0f}, 540, 960);
    EXPECT_EQ(centre, engine::Vec2(0.0f, 0.0f));
    // Odd sizes: the centre is at half the integer size.
    EXPECT_EQ(MouseVector({270.5f, 480.5f}, 541, 961), engine::Vec2(0.0f, 0.0f));
}

}  // namespace
