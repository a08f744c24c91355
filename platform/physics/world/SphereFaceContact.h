#pragma once
// The contact test of a ball against a wall piece or a box. Bullet meets a sphere and a hull or a
// box through its general convex test (GJK, and EPA when they overlap), an iterative search that
// is most of the narrow phase in a maze full of balls. A shape built with its faces
// (FacedHullShape, FacedBoxShape) instead takes the exact nearest point of those faces to the
// ball's centre: a few dozen multiply-adds, with the same contact the general test converges to.
// Shapes without faces keep the general test. Private to the physics library.

#include <btBulletCollisionCommon.h>

namespace engine {

// Makes the dispatcher meet spheres and faced shapes through the test above (either order), and
// every other sphere-hull or sphere-box pair as the configuration would. Must outlive the
// dispatcher's use.
class SphereFaceContact {
public:
    SphereFaceContact(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    SphereFaceContact(const SphereFaceContact&) = delete;
    SphereFaceContact& operator=(const SphereFaceContact&) = delete;

    class CreateFunc final : public btCollisionAlgorithmCreateFunc {
    public:
        CreateFunc(btCollisionAlgorithmCreateFunc* general, bool facedFirst);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        btCollisionAlgorithmCreateFunc* general_;  // the configuration's, for shapes without faces
    };

private:
    // Sphere first and faced shape first, for hulls and for boxes.
    CreateFunc sphereHull_, hullSphere_, sphereBox_, boxSphere_;
};

}  // namespace engine
