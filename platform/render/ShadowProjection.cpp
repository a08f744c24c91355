/*
 * Works out in world space where a light throws shadows on a plane. PlaneOfSpace supplies the
 * plane, then FlattenOnto squashes a mesh onto it or BlobUnder places a disc. FlattenOnto divides
 * by n . d unchecked, so ask LightReaches first; BlobUnder asks for itself.
 */
#include "platform/render/ShadowProjection.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShadowPlane PlaneOfSpace(const Mat4& spaceToWorld, float planeZ) {
    ShadowPlane plane;
    plane.point = Vec3(spaceToWorld * Vec4(0.0f, 0.0f, planeZ, 1.0f));
    // Normals go through the inverse transpose, so a scaled space keeps the plane's true normal.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(spaceToWorld)));
    const Vec3 n = normalMatrix * Vec3(0.0f, 0.0f, -1.0f);
    const float length = glm::length(n);
    plane.normal = length > 0.0f ? n / length : Vec3(0.0f, 0.0f, -1.0f);
    return plane;
}

bool LightReaches(const ShadowPlane& plane, const Vec3& lightDirection, float minCosine) {
    return -glm::dot(plane.normal, lightDirection) >= minCosine;
}

// Indices are m[column][row], as glm stores columns. With n (0, 0, -1), d (0.6, 0, 0.8) and the
// plane at z = 2, the origin lands on (1.5, 0, 2), which is the translation column.
Mat4 FlattenOnto(const ShadowPlane& plane, const Vec3& lightDirection) {
    const Vec3& n = plane.normal;
    const Vec3& d = lightDirection;
    const float nd = glm::dot(n, d);
    const float np = glm::dot(n, plane.point);
    Mat4 m(1.0f);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) m[column][row] -= d[row] * n[column] / nd;
    }
    for (int row = 0; row < 3; ++row) m[3][row] = d[row] * np / nd;
    return m;
}

std::optional<BlobShadow> BlobUnder(const ShadowPlane& plane, const Vec3& lightDirection, const Vec3& centre,
                                    float radius, float strength) {
    if (radius <= 0.0f || !LightReaches(plane, lightDirection)) return std::nullopt;
    const Vec3& n = plane.normal;
    const float height = glm::dot(n, centre - plane.point);  // of the centre, above the receiving side
    if (height < -radius) return std::nullopt;
    const float gap = std::max(0.0f, height - radius);  // between the ball and the plane
    const float fadeDistance = 8.0f * radius;
    if (gap >= fadeDistance) return std::nullopt;
    // LightReaches has held the divisor to at least 0.25, so travel is at most four times the
    // height.
    const float travel = std::max(0.0f, height) / -glm::dot(n, lightDirection);  // along the light

    // Any two unit axes in the plane: the disc is round.
    const Vec3 helper = std::abs(n.x) < 0.9f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 1.0f, 0.0f);
    // The helper must not lie near n, or the difference would be almost zero and could not be
    // normalised.
    const Vec3 u = glm::normalize(helper - n * glm::dot(n, helper));
    const Vec3 v = glm::cross(n, u);
    // For radius 1, a gap of 0 gives spread 1.1 at full strength; a gap of 4 gives 3.1 at half
    // strength.
    const float spread = radius * 1.1f + gap * 0.5f;
    BlobShadow blob;
    blob.world = Mat4(Vec4(u * spread, 0.0f), Vec4(v * spread, 0.0f), Vec4(n, 0.0f),
                      Vec4(centre + lightDirection * travel, 1.0f));
    blob.darkness = strength * (1.0f - gap / fadeDistance);
    return blob;
}

}  // namespace engine
