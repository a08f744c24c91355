/*
 * Finds the contact of a ball with a hull or box from the shape's own faces, with one
 * nearest-point query in place of Bullet's general convex test. Constructing a SphereFaceContact
 * registers its four create functions with the dispatcher, which keeps pointers to them, so the
 * object must live as long as the dispatcher uses them. For a new pair, CreateCollisionAlgorithm
 * looks for faces: a shape that has them gets a SphereFaceAlgorithm, and one without goes to the
 * create function the configuration supplies.
 */
#include "platform/physics/world/SphereFaceContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <new>

#include "platform/physics/world/BulletConversions.h"
#include "platform/physics/world/FacedShapes.h"

namespace engine {

namespace {

// One ball against one faced shape. Its manifold is the compound's shared one when the shape is a
// piece of a compound, else its own.
class SphereFaceAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    SphereFaceAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool facedFirst)
        : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(info.m_manifold), facedFirst_(facedFirst) {
        // Without a manifold from a compound, one is taken only if the two bodies may collide;
        // otherwise it stays null and processCollision does nothing.
        if (!manifold_ && m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
            manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
            ownManifold_ = true;
        }
    }
    ~SphereFaceAlgorithm() override {
        if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        if (!manifold_) return;
        const btCollisionObjectWrapper* sphereWrap = facedFirst_ ? body1 : body0;
        const btCollisionObjectWrapper* facedWrap = facedFirst_ ? body0 : body1;
        const auto& sphere = static_cast<const btSphereShape&>(*sphereWrap->getCollisionShape());
        const btCollisionShape& faced = *facedWrap->getCollisionShape();
        const btTransform& pose = facedWrap->getWorldTransform();
        const btVector3 centre = sphereWrap->getWorldTransform().getOrigin();

        // The shape's surface is its faces grown by its margin.
        const SurfacePoint nearest = NearestSurfacePoint(*FacesOf(faced), FromBt(pose.invXform(centre)));
        const btScalar margin = faced.getMargin();
        // With the centre 0.52 from the nearest face point, a margin of 0.04 and a radius of 0.5,
        // the gap is -0.02: the ball is 0.02 deep.
        const btScalar gap = nearest.distance - margin - sphere.getRadius();  // negative: overlap
        // Must precede addContactPoint, which stores the point in the manifold set here.
        result->setPersistentManifold(manifold_);
        // The threshold is above zero, so a ball just short of touching already gets a contact,
        // with a positive gap.
        if (gap < manifold_->getContactBreakingThreshold()) {
            const btVector3 normal = pose.getBasis() * ToBt(nearest.normal);  // out of the shape
            const btVector3 onFaced = pose(ToBt(nearest.point)) + normal * margin;
            // The normal and point are given on the second body, pointing to the first.
            if (facedFirst_) {
                // The second body is the ball here, so the normal is turned round and the point
                // moved onto the ball. For a surface at height 0 facing up and a ball of radius
                // 0.5 centred at 0.6, the gap is 0.1 and the point lies at height 0.1, the ball's
                // lowest.
                result->addContactPoint(-normal, onFaced + normal * gap, gap);
            } else {
                result->addContactPoint(normal, onFaced, gap);
            }
        }
        // Runs even when no point was added, so that old points are dropped once the ball has
        // moved away. A shared manifold also holds points of the compound's other pieces, so a
        // single piece does not refresh it.
        if (ownManifold_ && manifold_->getNumContacts() > 0) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;  // continuous collision is the world's swept sphere test, not this
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        // A shared manifold is left out, since it belongs to the compound's algorithm and would
        // otherwise be listed once for each piece.
        if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
    bool facedFirst_;
};

// The dispatcher's pool hands out blocks the size of the largest algorithm the default
// configuration makes; this one must fit in them.
static_assert(sizeof(SphereFaceAlgorithm) <= sizeof(btConvexConvexAlgorithm));

}  // namespace

SphereFaceContact::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc* general, bool facedFirst)
    : general_(general) {
    // Bullet's own flag for a pair in reversed order; here it tells which of the two bodies is the
    // faced shape.
    m_swapped = facedFirst;
}

btCollisionAlgorithm* SphereFaceContact::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const btCollisionObjectWrapper* faced = m_swapped ? body0 : body1;
    // Plain and faced shapes come under the same Bullet type, so only the shape itself can tell
    // whether it has faces.
    if (!FacesOf(*faced->getCollisionShape())) return general_->CreateCollisionAlgorithm(info, body0, body1);
    // The block belongs to the dispatcher, which also destroys the algorithm and takes the memory
    // back; hence the placement new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereFaceAlgorithm));
    return new (memory) SphereFaceAlgorithm(info, body0, body1, m_swapped);
}

// The general functions are read from the configuration, which registering with the dispatcher
// does not change, so none of the four can end up falling back to itself.
SphereFaceContact::SphereFaceContact(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration)
    : sphereHull_(configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE),
                  false),
      hullSphere_(configuration.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE),
                  true),
      sphereBox_(configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false),
      boxSphere_(configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE), true) {
    // The dispatcher looks pairs up by type in the order given, so each pairing is registered both
    // ways round.
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, &sphereHull_);
    dispatcher.registerCollisionCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &hullSphere_);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
}

}  // namespace engine
