// Recognising rectangular cuboids among hull corners: boxes in any pose are found with the pose
// that reproduces their corners, and every other eight-cornered solid is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/CuboidFit.h"

namespace {

using engine::Quat;
using engine::Vec3;

// The eight corners of a box of half extents `half` turned by `rotation` about its centre.
std::vector<Vec3> BoxCorners(const Vec3& centre, const Quat& rotation, const Vec3& half) {
    std::vector<Vec3> corners;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) corners.push_back(centre + rotation * (half * Vec3(x, y, z)));
        }
    }
    return corners;
}

// Each corner of `a` lies within `tolerance` of a distinct corner of `b`.
bool SameCorners(std::vector<Vec3> a, const std::vector<Vec3>& b, float tolerance) {
    if (a.size() != b.size()) return false;
    for (const Vec3& q : b) {
        const auto near = std::find_if(a.begin(), a.end(), [&](const Vec3& p) { return glm::length(p - q) <= tolerance; });
        if (near == a.end()) return false;
        a.erase(near);
    }
    return true;
}

TEST(CuboidFitTest, BoxesInAnyPoseAreFoundWithAPoseThatReproducesThem) {
    struct Case {
        std::string name;
        Vec3 centre;
        Quat rotation;
        Vec3 half;
    };
    const Case cases[] = {
        {"thin wall along x", {12.5f, -7.0f, 0.0f}, Quat(1, 0, 0, 0), {1.0f, 0.06f, 0.35f}},
        {"turned in the maze plane", {-3.0f, 4.0f, 0.0f}, engine::QuatFromAxisAngle({0, 0, 1}, 27.0f), {0.5f, 0.06f, 0.35f}},
        {"a quarter turn", {0.0f, 2.0f, 0.0f}, engine::QuatFromAxisAngle({0, 0, 1}, 90.0f), {0.5f, 0.06f, 0.35f}},
        {"tilted out of the plane", {1.0f, 1.0f, 1.0f}, engine::QuatFromAxisAngle(glm::normalize(Vec3(1, 2, 3)), 140.0f),
         {0.2f, 0.7f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> corners = BoxCorners(c.centre, c.rotation, c.half);
        std::rotate(corners.begin(), corners.begin() + 3, corners.end());  // no particular order
        engine::Cuboid box;
        ASSERT_TRUE(engine::FitCuboid(corners, box));
        EXPECT_NEAR(glm::length(box.centre - c.centre), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(box.rotation), 1.0f, 1e-5f);
        EXPECT_TRUE(SameCorners(BoxCorners(box.centre, box.rotation, box.halfExtents), corners, 1e-4f));
        // The volume is the box's, whichever axis each extent went to.
        EXPECT_NEAR(box.halfExtents.x * box.halfExtents.y * box.halfExtents.z, c.half.x * c.half.y * c.half.z, 1e-6f);
    }
}

// An axis-aligned box keeps its extents on their own axes and no rotation at all, so square
// mazes' walls are placed exactly as before.
TEST(CuboidFitTest, AnAxisAlignedBoxHasNoRotation) {
    engine::Cuboid box;
    ASSERT_TRUE(engine::FitCuboid(BoxCorners({2, 3, 0}, Quat(1, 0, 0, 0), {1.0f, 0.06f, 0.35f}), box));
    EXPECT_EQ(box.rotation, Quat(1, 0, 0, 0));
    EXPECT_NEAR(glm::length(box.halfExtents - Vec3(1.0f, 0.06f, 0.35f)), 0.0f, 1e-6f);
}

TEST(CuboidFitTest, OtherSolidsAreRefused) {
    const auto prism = [](const std::vector<engine::Vec2>& outline, float h) {
        std::vector<Vec3> v;
        for (float z : {-h, h}) {
            for (const auto& p : outline) v.emplace_back(p.x, p.y, z);
        }
        return v;
    };
    std::vector<Vec3> nudged = BoxCorners({0, 0, 0}, Quat(1, 0, 0, 0), {1, 1, 1});
    nudged[5].x += 0.01f;
    struct Case {
        std::string name;
        std::vector<Vec3> corners;
    };
    const Case cases[] = {
        {"parallelogram prism", prism({{0, 1}, {2, 1}, {1.5f, 0}, {-0.5f, 0}}, 0.35f)},
        {"ring piece (trapezoid)", prism({{-1, 5}, {1, 5}, {0.8f, 4}, {-0.8f, 4}}, 0.35f)},
        {"triangular prism", prism({{0, 1}, {1, 0}, {-1, 0}}, 0.35f)},
        {"flat", prism({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 0.0f)},
        {"one corner off", nudged},
        {"a corner twice", [] {
             auto v = BoxCorners({0, 0, 0}, Quat(1, 0, 0, 0), {1, 1, 1});
             v[7] = v[0];
             return v;
         }()},
    };
    for (const Case& c : cases) {
        engine::Cuboid box;
        EXPECT_FALSE(engine::FitCuboid(c.corners, box)) << c.name;
    }
}

}  // namespace
