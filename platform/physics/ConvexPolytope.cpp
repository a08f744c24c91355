#include "platform/physics/ConvexPolytope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Below this distance from the surface the direction toward p is no longer trusted: the face's
// normal is used instead.
constexpr float kHair = 1e-6f;

Vec3 NearestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 <= 0.0f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

}  // namespace

void ConvexPolytope::AddFace(const Vec3& normal, float offset, std::span<const Vec3> faceCorners) {
    Face face{normal, offset, static_cast<int>(corners.size()), static_cast<int>(faceCorners.size())};
    faces.push_back(face);
    if (faceCorners.empty()) return;
    Vec3 centre(0.0f);
    for (const Vec3& c : faceCorners) centre += c;
    centre /= static_cast<float>(faceCorners.size());
    // Angles around the normal, from the first corner's direction: counter-clockwise seen from
    // outside.
    const Vec3 u = faceCorners[0] - centre;
    const Vec3 v = glm::cross(normal, u);
    const auto angle = [&](const Vec3& c) {
        const Vec3 d = c - centre;
        return std::atan2(glm::dot(d, v), glm::dot(d, u));
    };
    const auto begin = corners.insert(corners.end(), faceCorners.begin(), faceCorners.end());
    std::sort(begin, corners.end(), [&](const Vec3& a, const Vec3& b) { return angle(a) < angle(b); });
}

SurfacePoint NearestSurfacePoint(const ConvexPolytope& polytope, const Vec3& p) {
    // The face whose plane p is farthest in front of (or least behind). Inside every plane, the
    // nearest surface point is p's foot on that face.
    const ConvexPolytope::Face* front = &polytope.faces[0];
    float frontDistance = -std::numeric_limits<float>::infinity();
    for (const ConvexPolytope::Face& f : polytope.faces) {
        const float d = glm::dot(f.normal, p) - f.offset;
        if (d > frontDistance) {
            frontDistance = d;
            front = &f;
        }
    }
    if (frontDistance <= kHair) return {p - front->normal * frontDistance, front->normal, frontDistance};

    // Outside: the nearest point lies on a face p is in front of. If p's foot on such a face lies
    // within it, that is the nearest point (the polytope is wholly behind the face's plane);
    // otherwise it is on one of those faces' edges.
    Vec3 nearest = p;
    float nearestDistance2 = std::numeric_limits<float>::infinity();
    for (const ConvexPolytope::Face& f : polytope.faces) {
        const float d = glm::dot(f.normal, p) - f.offset;
        if (d <= 0.0f) continue;
        const Vec3 foot = p - f.normal * d;
        bool within = true;
        for (int i = 0; i < f.count; ++i) {
            const Vec3& a = polytope.corners[static_cast<std::size_t>(f.first + i)];
            const Vec3& b = polytope.corners[static_cast<std::size_t>(f.first + (i + 1) % f.count)];
            if (glm::dot(glm::cross(b - a, f.normal), foot - a) <= 0.0f) continue;
            within = false;
            const Vec3 q = NearestOnSegment(a, b, p);
            const Vec3 pq = p - q;
            const float distance2 = glm::dot(pq, pq);
            if (distance2 < nearestDistance2) {
                nearestDistance2 = distance2;
                nearest = q;
            }
        }
        if (within) return {foot, f.normal, d};
    }
    const float distance = std::sqrt(nearestDistance2);
    if (distance <= kHair) return {nearest, front->normal, distance};
    return {nearest, (p - nearest) / distance, distance};
}

}  // namespace engine
