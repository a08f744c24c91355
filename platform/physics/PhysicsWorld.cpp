/*
 * Runs the engine's physics step on a Bullet world, answers ray queries and takes in notices from
 * colliders and bodies. Impl owns the Bullet objects and the parts working on them; the structure
 * is built over the collider records, groups, bodies and triggers, and most public methods forward
 * to one of these. Components point back through world_, set on registration (for colliders also
 * by Prepare) and cleared by Forget. FixedStep brings Bullet in line with the components,
 * simulates, writes the results back and delivers trigger entries last. The setters change
 * settings_ together with the running parts, so both hold the same values.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/world/BulletConversions.h"
#include "platform/physics/world/ColliderRecord.h"
#include "platform/physics/world/CollisionFilters.h"
#include "platform/physics/world/ContactSolver.h"
#include "platform/physics/world/PhysicsBodies.h"
#include "platform/physics/world/PhysicsStructure.h"
#include "platform/physics/world/SphereFaceContact.h"
#include "platform/physics/world/StaticGroups.h"
#include "platform/physics/world/TriggerVolumes.h"

namespace engine {

// The Bullet world and the parts that place the components in it. The members are destroyed last
// to first: the owners take their objects out of the world while the collider records (whose
// shapes those objects hold) and the world itself still exist.
struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& settings)
        : bodies(world, settings.ccdRadiusFraction, settings.maxBodiesEnteringPerStep),
          groups(world, settings.maxPiecesPerStaticObject),
          structure(colliders, ShapeBuilder(settings.hullMargin, {settings.blocksAsBoxes, settings.faceContacts}),
                    groups, bodies, triggers) {
        world.setGravity(ToBt(settings.gravity));
        world.getSolverInfo().m_numIterations = settings.solverIterations;
        world.getSimulationIslandManager()->setSplitIslands(settings.solveIslandsApart);
    }

    // Members are built top to bottom in this order, whatever the initialiser list says. The world
    // needs the dispatcher, broadphase, solver and config before it, and the structure takes the
    // four parts above it, so it stands last.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    SphereFaceContact sphereFaceContact{dispatcher, config};
    btDbvtBroadphase broadphase;
    ContactSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    ColliderRecords colliders;
    TriggerVolumes triggers{world};
    PhysicsBodies bodies;
    StaticGroups groups;
    PhysicsStructure structure;
};

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), impl_(std::make_unique<Impl>(settings_)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

// A second call returns the world already installed and ignores the settings passed to it.
PhysicsWorld& PhysicsWorld::Install(Engine& engine, PhysicsSettings settings) {
    if (PhysicsWorld* existing = Of(engine)) return *existing;
    return *engine.AddSystem(std::make_unique<PhysicsWorld>(settings));
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    settings_.gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet's own setGravity reaches only the awake bodies already in its world, so the bodies
    // part is told as well.
    impl_->bodies.SetGravity(gravity);
}

// An unchanged value returns early, since a change makes the owners rebuild.
void PhysicsWorld::SetMaxPiecesPerStaticObject(int pieces) {
    if (pieces == settings_.maxPiecesPerStaticObject) return;
    settings_.maxPiecesPerStaticObject = pieces;
    impl_->groups.SetMaxPiecesPerObject(pieces);
    impl_->structure.OwnersNeedRebuild();
}

void PhysicsWorld::SetBlocksAsBoxes(bool boxes) {
    settings_.blocksAsBoxes = boxes;
    // The style is passed whole, so the flag that is not changing goes along at its stored value.
    impl_->structure.SetShapeStyle({settings_.blocksAsBoxes, settings_.faceContacts});
}

void PhysicsWorld::SetFaceContacts(bool faces) {
    settings_.faceContacts = faces;
    impl_->structure.SetShapeStyle({settings_.blocksAsBoxes, settings_.faceContacts});
}

void PhysicsWorld::SetSolveIslandsApart(bool apart) {
    settings_.solveIslandsApart = apart;
    impl_->world.getSimulationIslandManager()->setSplitIslands(apart);
}

void PhysicsWorld::FixedStep(Engine& engine, float stepSeconds) {
    Impl& w = *impl_;
    // Close the holes left by destroyed colliders and bodies while nothing is iterating them.
    w.structure.Compact();
    w.bodies.Compact();
    // Shapes and roles first, so Bullet holds only what the components say now.
    w.structure.SyncShapes();
    w.structure.Resolve();
    // Poses of what moved: static groups (waking the bodies they reach), bodies, trigger volumes.
    w.groups.PushPoses(w.bodies);
    w.bodies.PushPoses();
    w.triggers.PushPoses();
    // With zero substeps allowed, Bullet advances by exactly the time given in one step, with no
    // accumulator or interpolation: a call with 1/120 s simulates 1/120 s at once.
    w.world.stepSimulation(stepSeconds, 0, stepSeconds);
    // A body still awake is moving (Bullet lets one sleep once it has rested a while).
    if (w.bodies.WriteBack() > 0) engine.NoteMotion();
    std::vector<TriggerVolumes::Entry> entries = w.triggers.CollectEntries(w.dispatcher);
    w.triggers.FollowMovedBodies(w.bodies, entries);
    Scene& scene = engine.GetScene();
    // Call-outs wait until Bullet has finished and the list is complete. A handler may change the
    // scene, so each entry's handles are looked up again on its turn: if the first handler
    // disables a collider that the third entry names, the third is skipped.
    for (TriggerVolumes::Entry& e : entries) {
        Node* node = e.triggerNode.Get();
        Collider* trigger = e.trigger.Get();
        Collider* other = e.other.Get();
        // An earlier call-out of this step may have switched either side off.
        if (!node || !trigger || !other || !trigger->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) continue;
        scene.DeliverTriggerEnter(*node, *other);
    }
}

// The direction may have any length except zero. On false, hit keeps whatever the caller had in
// it.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const {
    const float length = glm::length(direction);
    if (length <= 0.0f || maxDistance <= 0.0f) return false;
    const Vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        // For a compound shape, Bullet reports the child's index in m_triangleIndex; -1 means no
        // such information came with the hit. Bullet calls back only for hits nearer than the
        // closest so far, so the last index stored belongs to the object finally reported.
        int childIndex = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
            childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return f;
        }
    } cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on hull faces
    cb.m_collisionFilterGroup = kDynamicGroup;
    // Bullet checks both ways: the object's group must be in this mask, and the object's own mask
    // must accept kDynamicGroup. The ray therefore meets what a dynamic body would, within these
    // three groups.
    cb.m_collisionFilterMask = kDynamicGroup | kStaticGroup | kKinematicGroup;
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;

    hit = {};
    const btCollisionObject* object = cb.m_collisionObject;
    // The user index tells which record type the user pointer holds, so it must be tested before
    // the cast. If no part is found, the collider stays at its default while the call still
    // returns true with point and normal.
    if (object->getUserIndex() == kOwnerGroup) {
        hit.collider = StaticGroups::MemberAt(*static_cast<const StaticCell*>(object->getUserPointer()), cb.childIndex);
    } else if (object->getUserIndex() == kOwnerBody) {
        const auto& body = *static_cast<const BodyRecord*>(object->getUserPointer());
        if (const ColliderRecord* p = PhysicsBodies::PartAt(body, cb.childIndex)) hit.collider = p->collider;
    }
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    // The fraction runs along the segment of length maxDistance, so the result is in world units
    // whatever the direction's length: direction (0, 0, 2), maxDistance 10 and fraction 0.25 give
    // 2.5.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

PhysicsWorld::Counts PhysicsWorld::GetCounts() const {
    Counts c;
    // Bullet's own total of collision objects; the figures below are asked of the parts.
    c.worldObjects = impl_->world.getNumCollisionObjects();
    c.staticGroups = impl_->groups.CountInWorld();
    c.staticObjects = impl_->groups.CountObjectsInWorld();
    c.bodies = impl_->bodies.CountInWorld();
    c.triggers = impl_->triggers.CountInWorld();
    return c;
}

// Walks the subtree depth first, a node's own colliders before its children's. Colliders being
// destroyed or belonging to another world are passed over, but their children are still visited.
void PhysicsWorld::Prepare(Node& root) {
    for (const std::unique_ptr<Component>& component : root.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->IsDestroying() || (collider->world_ && collider->world_ != this)) continue;
        collider->world_ = this;  // so that its destruction reaches the record
        impl_->structure.Prepare(*collider);
    }
    for (Node* child : root.Children()) Prepare(*child);
}

void PhysicsWorld::Register(Collider& collider) {
    collider.world_ = this;
    impl_->structure.Register(collider);
}

// world_ stays set here, so the collider can still reach this world until Forget.
void PhysicsWorld::Unregister(Collider& collider) { impl_->structure.Unregister(collider); }

void PhysicsWorld::Forget(Collider& collider) {
    impl_->structure.Forget(collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::Register(RigidBody& body) {
    body.world_ = this;
    impl_->bodies.Register(body);
    impl_->structure.BodyChanged(*body.GetNode());
}

// The structure hears of the change only when the bodies part reports that the call had an effect.
void PhysicsWorld::Unregister(RigidBody& body) {
    if (impl_->bodies.Unregister(body)) impl_->structure.BodyChanged(*body.GetNode());
}

// The order matters: the body leaves Bullet first, then its colliders are released, and the record
// is erased last because both earlier calls still use it.
void PhysicsWorld::Forget(RigidBody& body) {
    BodyRecord* found = impl_->bodies.Find(body);
    if (!found) return;
    impl_->bodies.RemoveFromWorld(*found);
    impl_->structure.ReleaseColliders(*found);
    impl_->bodies.Erase(body);
    body.world_ = nullptr;
}

void PhysicsWorld::OnKinematicChanged(RigidBody& body) {
    if (impl_->bodies.MarkRebuild(body)) impl_->structure.OwnersNeedRebuild();
}

Vec3 PhysicsWorld::VelocityOf(const RigidBody& body, bool angular) const {
    return impl_->bodies.VelocityOf(body, angular);
}

void PhysicsWorld::SetVelocityOf(RigidBody& body, const Vec3& value, bool angular) {
    impl_->bodies.SetVelocityOf(body, value, angular);
}

}  // namespace engine
