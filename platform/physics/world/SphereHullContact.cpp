#include "platform/physics/world/SphereHullContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <new>
#include <utility>

#include "platform/physics/world/BulletConversions.h"

namespace engine {

namespace {

// Marks a FacedHullShape among Bullet's hull shapes (the shapes' user index is otherwise unused).
constexpr int kFacedHullMark = 0x46414345;

// One ball against one faced hull. Its manifold is the compound's shared one when the hull is a
// piece of a compound, else its own.
class SphereHullAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    SphereHullAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool hullFirst)
        : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(info.m_manifold), hullFirst_(hullFirst) {
        if (!manifold_ && m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
            manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
            ownManifold_ = true;
        }
    }
    ~SphereHullAlgorithm() override {
        if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        if (!manifold_) return;
        const btCollisionObjectWrapper* sphereWrap = hullFirst_ ? body1 : body0;
        const btCollisionObjectWrapper* hullWrap = hullFirst_ ? body0 : body1;
        const auto& sphere = static_cast<const btSphereShape&>(*sphereWrap->getCollisionShape());
        const auto& hull = static_cast<const FacedHullShape&>(*hullWrap->getCollisionShape());
        const btTransform& pose = hullWrap->getWorldTransform();
        const btVector3 centre = sphereWrap->getWorldTransform().getOrigin();

        // The hull's surface is its faces grown by its margin.
        const SurfacePoint nearest = NearestSurfacePoint(hull.Faces(), FromBt(pose.invXform(centre)));
        const btScalar margin = hull.getMargin();
        const btScalar gap = nearest.distance - margin - sphere.getRadius();  // negative: overlap
        result->setPersistentManifold(manifold_);
        if (gap < manifold_->getContactBreakingThreshold()) {
            const btVector3 normal = pose.getBasis() * ToBt(nearest.normal);  // out of the hull
            const btVector3 onHull = pose(ToBt(nearest.point)) + normal * margin;
            // The normal and point are given on the second body, pointing to the first.
            if (hullFirst_) {
                result->addContactPoint(-normal, onHull + normal * gap, gap);
            } else {
                result->addContactPoint(normal, onHull, gap);
            }
        }
        if (ownManifold_ && manifold_->getNumContacts() > 0) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;  // continuous collision is the world's swept sphere test, not this
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
    bool hullFirst_;
};

// The dispatcher's pool hands out blocks the size of the largest algorithm the default
// configuration makes; this one must fit in them.
static_assert(sizeof(SphereHullAlgorithm) <= sizeof(btConvexConvexAlgorithm));

}  // namespace

FacedHullShape::FacedHullShape(const btVector3* points, int count, ConvexPolytope faces)
    : btConvexHullShape(&points[0].x(), count, sizeof(btVector3)), faces_(std::move(faces)) {
    setUserIndex(kFacedHullMark);
}

const ConvexPolytope* FacedHullShape::FacesOf(const btCollisionShape& shape) {
    if (shape.getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE || shape.getUserIndex() != kFacedHullMark) return nullptr;
    return &static_cast<const FacedHullShape&>(shape).Faces();
}

SphereHullContact::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc* general, bool hullFirst)
    : general_(general) {
    m_swapped = hullFirst;
}

btCollisionAlgorithm* SphereHullContact::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const btCollisionObjectWrapper* hull = m_swapped ? body0 : body1;
    if (!FacedHullShape::FacesOf(*hull->getCollisionShape())) return general_->CreateCollisionAlgorithm(info, body0, body1);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereHullAlgorithm));
    return new (memory) SphereHullAlgorithm(info, body0, body1, m_swapped);
}

SphereHullContact::SphereHullContact(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration)
    : sphereFirst_(configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE),
                   false),
      hullFirst_(configuration.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE),
                 true) {
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, &sphereFirst_);
    dispatcher.registerCollisionCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &hullFirst_);
}

}  // namespace engine
