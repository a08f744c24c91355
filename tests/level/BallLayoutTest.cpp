// The starting grid of balls: layer count, balls per layer, grid side and positions in placement
// order, for the worked example of 15 balls and the limits where no ball can be placed.

#include <gtest/gtest.h>

#include <vector>

#include "level/BallLayout.h"

namespace {

using engine::Vec3;
using Quarrytone::Tumblewick::BallGridPositions;
using Quarrytone::Tumblewick::ComputeBallGrid;

TEST(BallLayoutTest, FifteenBallsFillTwoLayersOfAThreeByThreeGrid) {
    // Ball size 0.25, wallLength 0.35: b = floor(0.7 / 0.25) = 2 layers, x = ceil(15 / 2) = 8 per
    // layer, n = ceil(sqrt(8)) = 3, o = (-0.25, -0.25, 0.125).
    const auto grid = ComputeBallGrid(15, 0.25f, 0.35f);
    EXPECT_EQ(grid.layers, 2);
    EXPECT_EQ(grid.perLayer, 8);
    EXPECT_EQ(grid.side, 3);

    const std::vector<Vec3> expected = {
        // Layer 0 at z = 0.125: rows from the bottom, left to right, eight balls.
        {-0.25f, -0.25f, 0.125f}, {0.0f, -0.25f, 0.125f}, {0.25f, -0.25f, 0.125f},
        {-0.25f, 0.0f, 0.125f},   {0.0f, 0.0f, 0.125f},   {0.25f, 0.0f, 0.125f},
        {-0.25f, 0.25f, 0.125f},  {0.0f, 0.25f, 0.125f},
        // Layer 1 at z = -0.125: the same cells, seven balls, the last row holding one.
        {-0.25f, -0.25f, -0.125f}, {0.0f, -0.25f, -0.125f}, {0.25f, -0.25f, -0.125f},
        {-0.25f, 0.0f, -0.125f},   {0.0f, 0.0f, -0.125f},   {0.25f, 0.0f, -0.125f},
        {-0.25f, 0.25f, -0.125f},
    };
    const std::vector<Vec3> positions = BallGridPositions(15, 0.25f, 0.35f);
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(positions[k].x, expected[k].x, 1e-6f) << "ordinal " << k;
        EXPECT_NEAR(positions[k].y, expected[k].y, 1e-6f) << "ordinal " << k;
        EXPECT_NEAR(positions[k].z, expected[k].z, 1e-6f) << "ordinal " << k;
    }
}

TEST(BallLayoutTest, NoBallWhenNoneIsAskedOrNoLayerFits) {
    struct Case {
        int count;
        float ballSize;
        float wallLength;
    };
    const Case cases[] = {
        {0, 0.25f, 0.35f},   // nothing asked
        {-3, 0.25f, 0.35f},  // negative count
        {15, 0.8f, 0.35f},   // a ball deeper than the walls: b = floor(0.7 / 0.8) = 0
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(BallGridPositions(c.count, c.ballSize, c.wallLength).empty())
            << c.count << " balls of size " << c.ballSize;
    }
}

TEST(BallLayoutTest, OneHundredFiftyBallsSpanANineByNineGrid) {
    // x = 75 per layer, n = 9: centres from -1 to 1 on both axes; the top row holds 75 - 72 = 3.
    const std::vector<Vec3> positions = BallGridPositions(150, 0.25f, 0.35f);
    ASSERT_EQ(positions.size(), 150u);
    EXPECT_NEAR(positions.front().x, -1.0f, 1e-6f);
    EXPECT_NEAR(positions.front().y, -1.0f, 1e-6f);
    EXPECT_NEAR(positions[74].x, -0.5f, 1e-6f);  // third ball of the top row
    EXPECT_NEAR(positions[74].y, 1.0f, 1e-6f);
    EXPECT_NEAR(positions[75].z, -0.125f, 1e-6f);  // the second layer starts at ordinal 75
}

}  // namespace
