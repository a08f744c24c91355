#pragma once
// Shrinking a small convex point set inward by a margin without a general hull computation.
//
// A hull collider's points are moved inward so that the hull plus its collision margin (a rounded
// skin of that thickness) stands exactly where the mesh is. For a polytope whose every corner
// meets exactly three faces (a box, a wall piece with a quadrilateral outline, a prism with a
// convex outline), each shrunk corner is the meeting point of its three face planes, each moved
// inward by the margin. That is exact and costs a few hundred multiplications for eight corners.

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ConvexPolytope.h"

namespace engine {

struct ShrunkHull {
    std::vector<Vec3> corners;  // the shrunk corners, one per corner of the hull
    float margin = 0.0f;        // how far every face moved inward
    ConvexPolytope faces;       // the shrunk hull's faces
};

// Shrinks the convex hull of `points` (duplicates allowed; points inside the hull or on its faces
// but not at its corners are dropped) by `margin`, limited to `clampFraction` of the smallest
// distance from the corners' centroid to a face so that a thin hull keeps all its faces.
// Returns false, leaving `out` unspecified, when the set is not one this handles: fewer than four
// corners, flat or degenerate, more than 16 distinct points, a corner meeting more than three
// faces, or a shrink that would make a face vanish. Callers then use a general hull computation.
bool ShrinkSimpleHull(const std::vector<Vec3>& points, float margin, float clampFraction, ShrunkHull& out);

}  // namespace engine
