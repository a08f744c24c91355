#pragma once
// Bullet shapes that also hold their faces, for the ball's contact test on them
// (SphereFaceContact). The faces are made with the shape: its margin and scaling must not change
// afterwards (a new size is a new shape, as ShapeBuilder makes them). Private to the physics
// library.

#include <btBulletCollisionCommon.h>

#include "platform/physics/ConvexPolytope.h"

namespace engine {

// A convex hull shape that also holds its faces: the hull of its points, without the margin, in
// the shape's axes.
class FacedHullShape final : public btConvexHullShape {
public:
    FacedHullShape(const btVector3* points, int count, ConvexPolytope faces);

private:
    ConvexPolytope faces_;
};

// A box shape that also holds its faces: those of its core, the box inside the margin.
class FacedBoxShape final : public btBoxShape {
public:
    explicit FacedBoxShape(const btVector3& outerHalfExtents, btScalar margin);
    ~FacedBoxShape() override;  // out of line: the class's virtual functions are made in one place

private:
    ConvexPolytope faces_;
};

// The faces of `shape` when it is one of the two above, else nullptr. Its surface is those faces
// grown by the shape's margin.
const ConvexPolytope* FacesOf(const btCollisionShape& shape);

}  // namespace engine
