/*
 * Passes Bullet's sequential impulse solver only the manifolds for which the dispatcher's
 * needsResponse holds, in their given order, with bodies and constraints unchanged.
 */
#include "platform/physics/world/ContactSolver.h"

namespace engine {

btScalar ContactSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    // Emptying the array keeps its storage for the next call.
    responding_.resize(0);
    for (int i = 0; i < numManifolds; ++i) {
        btPersistentManifold* m = manifolds[i];
        if (dispatcher->needsResponse(m->getBody0(), m->getBody1())) responding_.push_back(m);
    }
    // With nothing kept there is no first element to point at, so the base gets null and a count
    // of zero.
    btPersistentManifold** kept = responding_.size() > 0 ? &responding_[0] : nullptr;
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, kept, responding_.size(), constraints,
                                                           numConstraints, info, debugDrawer, dispatcher);
}

}  // namespace engine
