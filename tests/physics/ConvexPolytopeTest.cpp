// The nearest surface point of a convex polytope, on the faces the hull shrink finds: against the
// closed form for a turned box at points all around it (faces, edges, corners, inside), and on a
// ring-shaped wall piece whose slanted sides and sharp corners a box cannot stand for.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/ConvexPolytope.h"
#include "platform/physics/HullShrink.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The faces of the hull of `points`, unshrunk.
engine::ConvexPolytope FacesOf(const std::vector<Vec3>& points) {
    engine::ShrunkHull hull;
    EXPECT_TRUE(engine::ShrinkSimpleHull(points, 0.0f, 0.25f, hull));
    return hull.faces;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Checks the nearest surface point of `box`, the box of half extents `half` turned by `turn`
// about `centre`, at points all around it against the closed form.
void ExpectTheBoxsNearestPoints(const engine::ConvexPolytope& box, const Vec3& half, const Vec3& centre,
                                const engine::Quat& turn) {
    ASSERT_EQ(box.faces.size(), 6u);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> around(-1.2f, 1.2f);
    for (int i = 0; i < 2000; ++i) {
        const Vec3 p = centre + Vec3(around(random), around(random), around(random));
        SCOPED_TRACE(testing::Message() << "point " << p.x << ", " << p.y << ", " << p.z);
        const Vec3 q = glm::inverse(turn) * (p - centre);  // in the box's axes
        const Vec3 beyond = glm::abs(q) - half;
        const engine::SurfacePoint s = engine::NearestSurfacePoint(box, p);
        const float outside = glm::length(glm::max(beyond, Vec3(0.0f)));
        if (outside > 0.0f) {
            EXPECT_NEAR(s.distance, outside, 1e-4f);
            ExpectNear(s.point, centre + turn * glm::clamp(q, -half, half), 1e-4f);
            if (outside > 1e-3f) ExpectNear(s.normal, (p - s.point) / outside, 1e-3f);
        } else {
            EXPECT_NEAR(s.distance, std::max({beyond.x, beyond.y, beyond.z}), 1e-4f);
            EXPECT_NEAR(glm::length(s.point - p), -s.distance, 1e-4f);
        }
        EXPECT_NEAR(glm::length(s.normal), 1.0f, 1e-4f);
    }
}

// A turned box's faces as the hull shrink finds them from its corners, and an axis-aligned box's
// as BoxFaces makes them.
TEST(ConvexPolytopeTest, NearestPointOfABoxMatchesTheClosedForm) {
    const Vec3 half(0.6f, 0.25f, 0.4f);
    const Vec3 centre(1.5f, -0.5f, 0.25f);
    const engine::Quat turn = glm::angleAxis(0.7f, glm::normalize(Vec3(1.0f, 2.0f, -0.5f)));
    std::vector<Vec3> corners;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) corners.push_back(centre + turn * (half * Vec3(x, y, z)));
    {
        SCOPED_TRACE("turned, from the hull shrink");
        ExpectTheBoxsNearestPoints(FacesOf(corners), half, centre, turn);
    }
    {
        SCOPED_TRACE("along the axes, from BoxFaces");
        ExpectTheBoxsNearestPoints(engine::BoxFaces(half), half, Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST(ConvexPolytopeTest, ARingPieceHasOrderedFacesAndItsSlantedSidesAndSharpCornersAreMet) {
    // A quarter-ring piece outline: inner radius 2, outer 2.5, sides on radii at 10 and 40
    // degrees, extruded 0.35 either side of z = 0.
    const auto on = [](float radius, float degrees) {
        const float a = glm::radians(degrees);
        return Vec2(radius * std::cos(a), radius * std::sin(a));
    };
    const std::vector<Vec2> outline{on(2.0f, 10.0f), on(2.5f, 10.0f), on(2.5f, 40.0f), on(2.0f, 40.0f)};
    std::vector<Vec3> corners;
    for (float z : {-0.35f, 0.35f})
        for (const Vec2& c : outline) corners.emplace_back(c, z);
    const engine::ConvexPolytope piece = FacesOf(corners);
    ASSERT_EQ(piece.faces.size(), 6u);
    for (const engine::ConvexPolytope::Face& f : piece.faces) {
        ASSERT_EQ(f.count, 4);
        // Counter-clockwise seen from outside: every turn of the loop winds about the normal.
        for (int i = 0; i < f.count; ++i) {
            const Vec3& a = piece.corners[static_cast<std::size_t>(f.first + i)];
            const Vec3& b = piece.corners[static_cast<std::size_t>(f.first + (i + 1) % f.count)];
            const Vec3& c = piece.corners[static_cast<std::size_t>(f.first + (i + 2) % f.count)];
            EXPECT_GT(glm::dot(glm::cross(b - a, c - b), f.normal), 0.0f);
            EXPECT_NEAR(glm::dot(f.normal, a), f.offset, 1e-5f);
        }
    }

    // Beyond the side on the 40 degree radius, level with its middle: its foot, at the distance.
    const Vec3 sideMiddle(on(2.25f, 40.0f), 0.1f);
    const Vec3 sideNormal(-std::sin(glm::radians(40.0f)), std::cos(glm::radians(40.0f)), 0.0f);
    engine::SurfacePoint s = engine::NearestSurfacePoint(piece, sideMiddle + sideNormal * 0.3f);
    EXPECT_NEAR(s.distance, 0.3f, 1e-5f);
    ExpectNear(s.point, sideMiddle, 1e-5f);
    ExpectNear(s.normal, sideNormal, 1e-5f);

    // Past the outer corner at 10 degrees, off both its faces' planes: the corner itself.
    const Vec3 corner(on(2.5f, 10.0f), 0.35f);
    const Vec3 away = glm::normalize(Vec3(on(1.0f, 10.0f), 0.0f) + Vec3(0.2f, -0.5f, 0.6f));
    s = engine::NearestSurfacePoint(piece, corner + away * 0.2f);
    EXPECT_NEAR(s.distance, 0.2f, 1e-5f);
    ExpectNear(s.point, corner, 1e-5f);
    ExpectNear(s.normal, away, 1e-4f);

    // Just inside the inner (concave-looking, here flat) face: pushed out through it.
    const Vec3 innerMiddle(on(2.0f, 25.0f) * std::cos(glm::radians(15.0f)), 0.0f);
    const Vec3 inward(on(1.0f, 25.0f), 0.0f);
    s = engine::NearestSurfacePoint(piece, innerMiddle + inward * 0.05f);
    EXPECT_NEAR(s.distance, -0.05f, 1e-5f);
    ExpectNear(s.normal, -inward, 1e-5f);
    ExpectNear(s.point, innerMiddle, 1e-5f);
}

}  // namespace
