#pragma once
// The contact test of a ball against a wall piece hull. Bullet meets a sphere and a hull through
// its general convex test (GJK, and EPA when they overlap), an iterative search that is most of
// the narrow phase in a maze full of balls. A hull built with its faces (FacedHullShape) instead
// takes the exact nearest point of those faces to the ball's centre: a few dozen multiply-adds,
// with the same contact the general test converges to. Hulls without faces keep the general test.
// Private to the physics library.

#include <btBulletCollisionCommon.h>

#include "platform/physics/ConvexPolytope.h"

namespace engine {

// A convex hull shape that also holds its faces. `faces` must be the hull of the points without
// the margin, in the shape's axes.
class FacedHullShape final : public btConvexHullShape {
public:
    FacedHullShape(const btVector3* points, int count, ConvexPolytope faces);
    const ConvexPolytope& Faces() const { return faces_; }
    // The faces of `shape` when it is a FacedHullShape, else nullptr.
    static const ConvexPolytope* FacesOf(const btCollisionShape& shape);

private:
    ConvexPolytope faces_;
};

// Makes the dispatcher meet spheres and faced hulls through the test above (either order), and
// every other sphere-hull pair as the configuration would. Must outlive the dispatcher's use.
class SphereHullContact {
public:
    SphereHullContact(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    SphereHullContact(const SphereHullContact&) = delete;
    SphereHullContact& operator=(const SphereHullContact&) = delete;

    class CreateFunc final : public btCollisionAlgorithmCreateFunc {
    public:
        CreateFunc(btCollisionAlgorithmCreateFunc* general, bool hullFirst);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        btCollisionAlgorithmCreateFunc* general_;  // the configuration's, for hulls without faces
    };

private:
    CreateFunc sphereFirst_;
    CreateFunc hullFirst_;
};

}  // namespace engine
