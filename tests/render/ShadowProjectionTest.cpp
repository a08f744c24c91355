// The shadow math: flattening onto a node's plane along the light, and the blob under a ball.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShadowProjection.h"

namespace {

using namespace engine;

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

Vec3 Apply(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

TEST(ShadowProjectionTest, PlaneOfATurnedScaledSpaceFacesItsMinusZ) {
    // A space turned 90 degrees about x (its +z now points down, -y) and scaled by 2.
    Mat4 space = glm::translate(Mat4(1.0f), Vec3(0.0f, 5.0f, 0.0f));
    space = glm::rotate(space, glm::radians(90.0f), Vec3(1.0f, 0.0f, 0.0f));
    space = glm::scale(space, Vec3(2.0f));
    const ShadowPlane plane = PlaneOfSpace(space, 0.5f);
    ExpectNear(plane.point, {0.0f, 5.0f - 1.0f, 0.0f});  // local z 0.5, scaled 2, along world -y
    ExpectNear(plane.normal, {0.0f, 1.0f, 0.0f});        // local -z turned up
}

TEST(ShadowProjectionTest, FlattenMovesPointsAlongTheLightOntoThePlane) {
    const ShadowPlane plane = PlaneOfSpace(Mat4(1.0f), 0.4f);
    const Vec3 light = glm::normalize(Vec3(0.3f, -0.4f, 1.0f));
    ASSERT_TRUE(LightReaches(plane, light));
    const Mat4 flatten = FlattenOnto(plane, light);
    const Vec3 points[] = {{0.0f, 0.0f, -0.35f}, {3.0f, -2.0f, 0.35f}, {-6.0f, 6.0f, -1.0f}};
    for (const Vec3& p : points) {
        const Vec3 q = Apply(flatten, p);
        EXPECT_NEAR(q.z, 0.4f, 1e-5f);
        // q - p runs along the light: the front cap at z = -0.35 moves by 0.75 / light.z of it.
        const Vec3 moved = q - p;
        ExpectNear(moved, light * ((0.4f - p.z) / light.z), 1e-4f);
    }
    ExpectNear(Apply(flatten, {2.0f, 1.0f, 0.4f}), {2.0f, 1.0f, 0.4f});  // on the plane: stays
}

TEST(ShadowProjectionTest, GrazingOrBackLightCastsNothing) {
    const ShadowPlane plane = PlaneOfSpace(Mat4(1.0f), 0.0f);
    EXPECT_TRUE(LightReaches(plane, {0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(LightReaches(plane, glm::normalize(Vec3(1.0f, 0.0f, 0.1f))));  // almost along the plane
    EXPECT_FALSE(LightReaches(plane, {0.0f, 0.0f, -1.0f}));                       // from behind
    EXPECT_FALSE(BlobUnder(plane, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -0.2f}, 0.125f, 0.5f));
}

TEST(ShadowProjectionTest, BlobSitsWhereTheLightThroughTheCentreMeetsThePlane) {
    const ShadowPlane plane = PlaneOfSpace(Mat4(1.0f), 0.4f);
    const Vec3 light = glm::normalize(Vec3(0.3f, -0.4f, 1.0f));
    const float r = 0.125f;

    // Touching the plane: as dark as the material asks, a little wider than the ball.
    const auto touching = BlobUnder(plane, light, {1.0f, 2.0f, 0.4f - r}, r, 0.6f);
    ASSERT_TRUE(touching);
    const Vec3 centre = Apply(touching->world, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.z, 0.4f, 1e-5f);
    ExpectNear(centre, Vec3(1.0f, 2.0f, 0.4f - r) + light * (r / light.z), 1e-5f);
    const float touchingSize = glm::length(Apply(touching->world, {1.0f, 0.0f, 0.0f}) - centre);
    EXPECT_NEAR(touchingSize, 1.1f * r, 1e-5f);
    EXPECT_FLOAT_EQ(touching->darkness, 0.6f);
    // The disc lies in the plane.
    EXPECT_NEAR(Apply(touching->world, {1.0f, 1.0f, 0.0f}).z, 0.4f, 1e-5f);

    // A ball of the front layer, 0.575 off the plane (4.6 radii): wider and fainter, still there;
    // at a gap of eight radii, gone.
    const auto far = BlobUnder(plane, light, {1.0f, 2.0f, -0.3f}, r, 0.6f);
    ASSERT_TRUE(far);
    EXPECT_NEAR(glm::length(Apply(far->world, {1.0f, 0.0f, 0.0f}) - Apply(far->world, {0.0f, 0.0f, 0.0f})),
                1.1f * r + 0.5f * 0.575f, 1e-5f);
    EXPECT_NEAR(far->darkness, 0.6f * (1.0f - 0.575f / (8.0f * r)), 1e-5f);
    EXPECT_FALSE(BlobUnder(plane, light, {1.0f, 2.0f, 0.4f - 9.0f * r}, r, 0.6f));

    // Behind the plate: no blob in front of it.
    EXPECT_FALSE(BlobUnder(plane, light, {0.0f, 0.0f, 0.4f + 2.0f * r}, r, 0.6f));
}

}  // namespace
