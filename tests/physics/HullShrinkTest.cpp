// Exact inward shrinking of box-like hulls: the shrunk corners plus the margin give back the
// original solid, thin hulls keep their faces, and point sets this does not handle are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/HullShrink.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The eight corners of an outline (x-y) extruded from z = -h to +h, each listed three times as a
// wall piece's 24-vertex mesh has them.
std::vector<Vec3> Prism(const std::vector<Vec2>& outline, float h) {
    std::vector<Vec3> corners;
    for (float z : {-h, h}) {
        for (const Vec2& p : outline) corners.emplace_back(p.x, p.y, z);
    }
    std::vector<Vec3> out;
    for (int copy = 0; copy < 3; ++copy) out.insert(out.end(), corners.begin(), corners.end());
    return out;
}

float Support(const std::vector<Vec3>& points, const Vec3& direction) {
    float best = -1e30f;
    for (const Vec3& p : points) best = std::max(best, glm::dot(p, direction));
    return best;
}

// Outward normals of a prism's faces: the two caps and one per outline edge (clockwise outline).
std::vector<Vec3> FaceNormals(const std::vector<Vec2>& outline) {
    std::vector<Vec3> normals{{0, 0, -1}, {0, 0, 1}};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 e = outline[(i + 1) % outline.size()] - outline[i];
        normals.push_back(glm::normalize(Vec3(-e.y, e.x, 0)));  // left of a clockwise edge: outward
    }
    return normals;
}

// Shrunk corners plus the margin reach exactly as far as the original along every face normal,
// and no farther in any other direction (the margin's skin is round at edges and corners).
TEST(HullShrinkTest, ShrunkCornersPlusMarginAreTheOriginalSolid) {
    struct Case {
        std::string name;
        std::vector<Vec2> outline;
        float h;
        float margin;
    };
    const float a0 = 0.3f, a1 = 0.35f;
    const Case cases[] = {
        {"box", {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 1.0f, 0.01f},
        {"parallelogram", {{0, 1}, {2, 1}, {1.5f, 0}, {-0.5f, 0}}, 0.35f, 0.01f},
        // a ring piece far from the origin, its sides on radii
        {"ring piece",
         {{3.5f * std::cos(a1), 3.5f * std::sin(a1)}, {3.5f * std::cos(a0), 3.5f * std::sin(a0)},
          {3.0f * std::cos(a0), 3.0f * std::sin(a0)}, {3.0f * std::cos(a1), 3.0f * std::sin(a1)}},
         0.35f, 0.01f},
        {"no margin", {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vec3> points = Prism(c.outline, c.h);
        engine::ShrunkHull shrunk;
        ASSERT_TRUE(engine::ShrinkSimpleHull(points, c.margin, 0.25f, shrunk));
        EXPECT_EQ(shrunk.corners.size(), 8u);
        EXPECT_FLOAT_EQ(shrunk.margin, c.margin);
        for (const Vec3& n : FaceNormals(c.outline)) {
            EXPECT_NEAR(Support(shrunk.corners, n) + shrunk.margin, Support(points, n), 2e-6f) << n.x << "," << n.y << "," << n.z;
        }
        for (const Vec3& d : {Vec3(1, 1, 1), Vec3(-1, 2, 0.5f), Vec3(0.3f, -1, -1)}) {
            const Vec3 n = glm::normalize(d);
            EXPECT_LE(Support(shrunk.corners, n) + shrunk.margin, Support(points, n) + 2e-6f);
        }
    }
}

// Every shrunk corner of a box sits the margin inside each of its three faces.
TEST(HullShrinkTest, BoxCornersMoveInwardOnAllThreeAxes) {
    engine::ShrunkHull shrunk;
    ASSERT_TRUE(engine::ShrinkSimpleHull(Prism({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 1.0f), 0.01f, 0.25f, shrunk));
    ASSERT_EQ(shrunk.corners.size(), 8u);
    for (const Vec3& c : shrunk.corners) {
        EXPECT_NEAR(std::fabs(c.x), 0.99f, 1e-6f);
        EXPECT_NEAR(std::fabs(c.y), 0.99f, 1e-6f);
        EXPECT_NEAR(std::fabs(c.z), 0.99f, 1e-6f);
    }
}

// A wall thinner than the margin allows shrinks by a quarter of its half-thickness only, keeping
// all its faces; a point inside the hull adds nothing.
TEST(HullShrinkTest, ThinHullsShrinkLessAndInnerPointsAreDropped) {
    engine::ShrunkHull shrunk;
    ASSERT_TRUE(engine::ShrinkSimpleHull(Prism({{-1, 0.01f}, {1, 0.01f}, {1, -0.01f}, {-1, -0.01f}}, 0.35f), 0.01f,
                                         0.25f, shrunk));
    EXPECT_NEAR(shrunk.margin, 0.0025f, 1e-7f);
    EXPECT_NEAR(Support(shrunk.corners, {0, 1, 0}), 0.0075f, 1e-6f);

    std::vector<Vec3> withInner = Prism({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 1.0f);
    withInner.push_back({0.2f, 0.1f, 0.0f});
    withInner.push_back({1.0f, 0.0f, 0.0f});  // on a face, not a corner
    ASSERT_TRUE(engine::ShrinkSimpleHull(withInner, 0.01f, 0.25f, shrunk));
    EXPECT_EQ(shrunk.corners.size(), 8u);
}

// Sets that are not box-like are left to a general hull computation.
TEST(HullShrinkTest, RefusesSetsItCannotShrinkExactly) {
    struct Case {
        std::string name;
        std::vector<Vec3> points;
    };
    std::vector<Vec3> many;
    for (int i = 0; i < 20; ++i) {
        const float a = 0.314159f * static_cast<float>(i);
        many.push_back({std::cos(a), std::sin(a), i % 2 == 0 ? -0.5f : 0.5f});
    }
    const Case cases[] = {
        {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"flat quad", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 0}}},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        // the apex meets four faces
        {"square pyramid", {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}}},
        {"octahedron", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}},
        {"more than 16 points", many},
    };
    for (const Case& c : cases) {
        engine::ShrunkHull shrunk;
        EXPECT_FALSE(engine::ShrinkSimpleHull(c.points, 0.01f, 0.25f, shrunk)) << c.name;
    }
}

}  // namespace
