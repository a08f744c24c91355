#pragma once
// The rigid bodies in Bullet and their poses. A body's shape is its node's colliders (one shape
// as it is, several in a compound); it is rebuilt when they or its kind change. Before a step the
// poses of bodies whose node moved are pushed (with their mass and drag when changed); after it
// the awake dynamic bodies' poses are written back into their nodes. Whether and when a body may
// sleep is set here too (ApplyProperties). Private to the physics library.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/InsertionOrderedMap.h"

namespace engine {

class RigidBody;
struct ColliderRecord;

struct BodyRecord {
    RigidBody* rigidBody = nullptr;
    bool registered = false;
    bool rebuild = true;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderRecord*> parts;  // the node's colliders in this body
    bool inWorld = false;
    bool kinematicApplied = false;
    float massApplied = -1.0f, dragApplied = -1.0f, angularDragApplied = -1.0f;
    std::uint64_t writtenVersion = 0;  // the node's transform version Bullet's pose matches
    // The node's local pose when physics last placed the body: a node found elsewhere was moved
    // by code; one found there but elsewhere in the world was carried by its parent's motion.
    Vec3 placedLocalPos{0.0f};
    Quat placedLocalRot{1.0f, 0.0f, 0.0f, 0.0f};
    // This step's way, for the trigger volumes: where a dynamic body stood before its parent
    // carried it (when it did), and where its own motion in the step began.
    bool followed = false;  // dynamic, in Bullet, with a continuous-collision threshold
    bool carried = false;
    btVector3 carriedFrom{0, 0, 0};
    btVector3 stepStart{0, 0, 0};
};

class PhysicsBodies {
public:
    PhysicsBodies(btDiscreteDynamicsWorld& world, float ccdRadiusFraction, int maxEnteringPerStep)
        : world_(world), ccdRadiusFraction_(ccdRadiusFraction), maxEnteringPerStep_(maxEnteringPerStep) {}
    ~PhysicsBodies();  // takes the bodies out of Bullet and lets go of their components
    PhysicsBodies(const PhysicsBodies&) = delete;
    PhysicsBodies& operator=(const PhysicsBodies&) = delete;

    BodyRecord* Find(const RigidBody& body) const { return bodies_.Find(&body); }
    // The body comes into the world (its record made when new); built at the next RebuildChanged.
    void Register(RigidBody& body);
    // The body leaves Bullet now and forgets its motion: when it comes back it starts from rest.
    // False when it has no record.
    bool Unregister(RigidBody& body);
    // Takes the body out of Bullet without a word to its component (it is being destroyed).
    void RemoveFromWorld(BodyRecord& record);
    // Drops the body's record; its colliders must have left it.
    void Erase(RigidBody& body) { bodies_.Erase(&body); }
    // The body's kind changed: rebuilt at the next RebuildChanged. False when it has no record.
    bool MarkRebuild(const RigidBody& body);
    // Closes the holes left by erased records (not while iterating them).
    void Compact() { bodies_.Compact(); }

    // Adds a collider to the body's shape / takes it out; the body leaves Bullet at once (it may
    // hold the collider's shape) and is rebuilt at the next RebuildChanged.
    void Join(ColliderRecord& record, BodyRecord& body);
    void Leave(ColliderRecord& record);
    // One of the body's shapes is about to be replaced: the body leaves Bullet until rebuilt.
    void ReleaseShapes(BodyRecord& body);
    // Builds the bodies marked for it. Those coming into Bullet (not in it now) enter at most
    // PhysicsSettings::maxBodiesEnteringPerStep a call, in registration order; the others wait
    // where they stand, untouched, for the next calls. Returns whether any still wait.
    bool RebuildChanged();

    // Pushes the poses of bodies whose node moved, and notes each dynamic body's way into the
    // step (see BodyRecord).
    void PushPoses();
    // Writes the awake dynamic bodies' poses back into their nodes; returns how many there were.
    int WriteBack();
    // Calls `f` with every body followed through this step.
    template <class F>
    void ForEachFollowed(F&& f) {
        for (BodyRecord& b : bodies_) {
            if (b.inWorld && b.followed && !b.kinematicApplied) f(b);
        }
    }
    // Wakes the sleeping dynamic bodies whose bounds meet the box (world space).
    void WakeSleepersIn(const btVector3& lo, const btVector3& hi);
    void SetGravity(const Vec3& gravity);
    // Velocities in world units per second and degrees per second.
    Vec3 VelocityOf(const RigidBody& body, bool angular) const;
    void SetVelocityOf(RigidBody& body, const Vec3& value, bool angular);

    // The collider of a body that a contact or ray met, from its child index, or nullptr.
    static ColliderRecord* PartAt(const BodyRecord& body, int childIndex);
    int CountInWorld() const;

private:
    void ApplyProperties(BodyRecord& b);
    void Rebuild(BodyRecord& b);
    // Out of Bullet, keeping its velocities in the component for when it comes back.
    void LeaveWorld(BodyRecord& b);

    btDiscreteDynamicsWorld& world_;
    float ccdRadiusFraction_;
    int maxEnteringPerStep_;  // 0: no limit
    InsertionOrderedMap<RigidBody, BodyRecord> bodies_;  // in registration order
};

}  // namespace engine
