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
    faces.push_back({normal, offset, static_cast<int>(corners.size()), static_cast<int>(faceCorners.size())});
    if (faceCorners.empty()) return;
    Vec3 centre(0.0f);
    for (const Vec3& c : faceCorners) centre += c;
    centre /= static_cast<float>(faceCorners.size());
    // Each corner's angle around the normal from the first corner's direction, worked out once:
    // increasing angles go counter-clockwise seen from outside.
    const Vec3 u = faceCorners[0] - centre;
    const Vec3 v = glm::cross(normal, u);
    struct Keyed {
        float angle;
        Vec3 corner;
    };
    std::array<Keyed, 32> local;
    std::vector<Keyed> large;  // only for a face of more corners than `local` holds
    Keyed* keyed = local.data();
    if (faceCorners.size() > local.size()) {
        large.resize(faceCorners.size());
        keyed = large.data();
    }
    const std::size_t n = faceCorners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 d = faceCorners[i] - centre;
        keyed[i] = {std::atan2(glm::dot(d, v), glm::dot(d, u)), faceCorners[i]};
    }
    std::sort(keyed, keyed + n, [](const Keyed& a, const Keyed& b) { return a.angle < b.angle; });
    for (std::size_t i = 0; i < n; ++i) corners.push_back(keyed[i].corner);
}

ConvexPolytope BoxFaces(const Vec3& halfExtents) {
    ConvexPolytope box;
    box.faces.reserve(6);
    box.corners.reserve(24);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            Vec3 normal(0.0f);
            normal[axis] = side;
            std::array<Vec3, 4> corners;
            int n = 0;
            for (float a : {-1.0f, 1.0f}) {
                for (float b : {-1.0f, 1.0f}) {
                    Vec3 c(0.0f);
                    c[axis] = side * halfExtents[axis];
                    c[u] = a * halfExtents[u];
                    c[v] = b * halfExtents[v];
                    corners[static_cast<std::size_t>(n++)] = c;
                }
            }
            box.AddFace(normal, halfExtents[axis], corners);
        }
    }
    return box;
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
