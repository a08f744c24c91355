#pragma once
// A small convex polytope held as its faces, for an exact nearest-point query: the contact test of
// a ball against a wall piece. Pure geometry, in the polytope's own axes and units.

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct ConvexPolytope {
    struct Face {
        Vec3 normal{0.0f};   // outward, unit length
        float offset = 0.0f;  // dot(normal, x) == offset on the face's plane
        int first = 0;        // the face's corners are corners[first .. first + count),
        int count = 0;        // counter-clockwise seen from outside
    };
    std::vector<Face> faces;
    std::vector<Vec3> corners;

    void Clear() {
        faces.clear();
        corners.clear();
    }
    // Adds a face on the plane dot(normal, x) == offset with these corners, in any order (they are
    // put in order around the normal). `normal` must be unit length and point out of the polytope.
    void AddFace(const Vec3& normal, float offset, std::span<const Vec3> faceCorners);
};

// The faces of the box of these half extents about the origin, along the axes.
ConvexPolytope BoxFaces(const Vec3& halfExtents);

// The point of a polytope's surface nearest to a point p.
struct SurfacePoint {
    Vec3 point{0.0f};
    // Unit normal from the surface toward p: out of the polytope. Inside, or within a hair of the
    // surface, it is the normal of the face nearest to p.
    Vec3 normal{0.0f};
    float distance = 0.0f;  // from p to the surface: positive outside, negative inside
};

// Exact for any convex polytope whose faces were all added; `polytope` must have at least one face.
SurfacePoint NearestSurfacePoint(const ConvexPolytope& polytope, const Vec3& p);

}  // namespace engine
