#pragma once
// Bullet's sequential impulse solver, handed only the contacts that call for a response. Solved in
// one batch (PhysicsSettings::solveIslandsApart false), the world passes the solver every contact
// manifold it has, those of trigger volumes included, which Bullet's island pass would have left
// out; this solver leaves them out itself, so a trigger never pushes a ball. Private to the
// physics library.

#include <btBulletDynamicsCommon.h>

namespace engine {

class ContactSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

private:
    btAlignedObjectArray<btPersistentManifold*> responding_;  // scratch, kept to spare an allocation per step
};

}  // namespace engine
