#pragma once
// The math of the cheap shadows the render system casts onto one plane of a node's space (the
// maze's back plate): a mesh flattened onto the plane along the light, or a soft round blob where
// the light through a ball's centre meets the plane. Pure functions, world units.

#include <optional>

#include "platform/core/Math.h"

namespace engine {

struct ShadowPlane {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 0.0f, -1.0f};  // unit, out of the receiving side (toward the light)
};

// The plane z = planeZ of a space (given by its space-to-world matrix, which may scale), in world
// terms; its receiving side is the space's -z side, the one a camera on -z looks at.
ShadowPlane PlaneOfSpace(const Mat4& spaceToWorld, float planeZ);

// Whether light travelling along `lightDirection` (unit) reaches the receiving side at an angle
// whose cosine to the normal is at least `minCosine`; a grazing light would stretch shadows
// without bound.
bool LightReaches(const ShadowPlane& plane, const Vec3& lightDirection, float minCosine = 0.25f);

// The world-space matrix that moves every point along `lightDirection` onto the plane:
// x -> x - d (n . (x - p)) / (n . d). Only for a light that reaches the plane.
Mat4 FlattenOnto(const ShadowPlane& plane, const Vec3& lightDirection);

struct BlobShadow {
    Mat4 world{1.0f};       // places the unit disc (x, y in -1..1, z = 0) on the plane
    float darkness = 0.0f;  // at its centre, 0..1
};

// The blob under a ball of `radius` centred at `centre`: where the light through the centre meets
// the plane, 1.1 radii wide and `strength` dark where the ball touches the plane, wider and fainter
// as the gap grows, gone at a gap of 8 radii. Nothing for a ball behind the plane or a light that
// does not reach it.
std::optional<BlobShadow> BlobUnder(const ShadowPlane& plane, const Vec3& lightDirection, const Vec3& centre,
                                    float radius, float strength);

}  // namespace engine
