// Easing curves: Hermite segments between keys, held end values, key sorting.

#include <gtest/gtest.h>

#include "platform/core/Curve.h"

namespace {

using engine::Curve;
using engine::CurveKey;

struct CurveCase {
    float time;
    float expected;
};

TEST(CurveTest, LinearAndEaseInOutValues) {
    const Curve linear = Curve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    for (const CurveCase c : {CurveCase{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}, {2.0f, 4.0f},
                              {3.0f, 4.0f}}) {
        EXPECT_NEAR(linear.Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
    // Flat tangents: the Hermite blend 3t^2 - 2t^3; at t = 0.25 that is 0.15625.
    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    for (const CurveCase c : {CurveCase{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}) {
        EXPECT_NEAR(ease.Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
}

TEST(CurveTest, KeysAreSortedAndTangentsScaleWithTheSegmentLength) {
    // Three keys given out of order; the middle one overshoots with a steep out-tangent.
    const Curve curve({{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f, 4.0f}});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[2].time, 1.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    // In the second segment (length 0.5) at its middle: h00 = 0.5, h10 = 0.125, h01 = 0.5;
    // 0.5 * 0.5 + 0.125 * 0.5 * 4 + 0.5 * 1 = 1.0.
    EXPECT_NEAR(curve.Evaluate(0.75f), 1.0f, 1e-5f);
}

TEST(CurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    const Curve one({{0.3f, 7.0f, 1.0f, 1.0f}});
    for (float t : {-1.0f, 0.3f, 0.5f, 2.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

}  // namespace
