// This file compiles the box's virtual functions, btBoxShape's inline ones with them. Inlined into
// one another, its plane lookup by face index leaves the plane unset for an index out of range,
// which GCC reports as a value that may be used uninitialised; the lookup is Bullet's, not ours.
// The warning is placed in Bullet's header, so it is switched off before the header is read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "platform/physics/world/FacedShapes.h"

#include <utility>

#include "platform/physics/world/BulletConversions.h"

namespace engine {

namespace {

// Marks a faced shape, whose user pointer is its faces (the shapes' user index and pointer are
// otherwise unused).
constexpr int kFacedMark = 0x46414345;

}  // namespace

FacedHullShape::FacedHullShape(const btVector3* points, int count, ConvexPolytope faces)
    : btConvexHullShape(&points[0].x(), count, sizeof(btVector3)), faces_(std::move(faces)) {
    setUserIndex(kFacedMark);
    setUserPointer(&faces_);
}

FacedBoxShape::~FacedBoxShape() = default;

FacedBoxShape::FacedBoxShape(const btVector3& outerHalfExtents, btScalar margin) : btBoxShape(outerHalfExtents) {
    setMargin(margin);  // a box keeps its outer extents: the core shrinks
    faces_ = BoxFaces(FromBt(getHalfExtentsWithoutMargin()));
    setUserIndex(kFacedMark);
    setUserPointer(&faces_);
}

const ConvexPolytope* FacesOf(const btCollisionShape& shape) {
    if (shape.getUserIndex() != kFacedMark) return nullptr;
    return static_cast<const ConvexPolytope*>(shape.getUserPointer());
}

}  // namespace engine
