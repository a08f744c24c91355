#pragma once
// Registration and structure: which colliders are in the world and what each one is part of.
// A registered collider is a trigger (isTrigger), part of a body (a registered RigidBody on its
// node) or static (in a group under its parent node). Registration and field changes only mark a
// collider; before each step SyncShapes rebuilds the shapes that changed and Resolve settles the
// marked roles, handing each collider to its owner (TriggerVolumes, PhysicsBodies or
// StaticGroups), then has the owners rebuild what changed, in that order. Private to the physics
// library.

#include <cstdint>
#include <vector>

#include "platform/physics/world/ColliderRecord.h"
#include "platform/physics/world/ShapeBuilder.h"

namespace engine {

class Collider;
class Node;
class PhysicsBodies;
class StaticGroups;
class TriggerVolumes;
struct BodyRecord;

class PhysicsStructure {
public:
    // `records` outlives the owners, which hold its shapes in Bullet until they are destroyed.
    PhysicsStructure(ColliderRecords& records, ShapeBuilder shapes, StaticGroups& groups, PhysicsBodies& bodies,
                     TriggerVolumes& triggers);
    ~PhysicsStructure();  // lets go of the collider components
    PhysicsStructure(const PhysicsStructure&) = delete;
    PhysicsStructure& operator=(const PhysicsStructure&) = delete;

    void Register(Collider& collider);
    // Builds the shape of a collider that is not registered, so that its registration finds it
    // built; a registered one is left to SyncShapes.
    void Prepare(Collider& collider);
    // Out of Bullet at once: a collider switched off inside a call-out must touch nothing more.
    void Unregister(Collider& collider);
    // Drops the collider's record; the owners that held it rebuild at the next step, before Bullet
    // sees them again.
    void Forget(Collider& collider);

    // A body on the node came, left or changed: its colliders' roles are settled again.
    void BodyChanged(Node& node);
    // A body or a group must be rebuilt at the next step.
    void OwnersNeedRebuild() { structureDirty_ = true; }
    // Mesh colliders' blocks as boxes or as hulls; SyncShapes rebuilds their shapes at the next step.
    void SetShapeStyle(const ShapeStyle& style) { shapes_.SetStyle(style); }
    // A body is being destroyed (and is out of Bullet): its colliders leave it.
    void ReleaseColliders(const BodyRecord& body);

    // Closes the holes left by forgotten colliders (not while iterating them).
    void Compact() { records_.Compact(); }
    // Refreshes scales and shapes from the colliders' fields and notices changes of role.
    void SyncShapes();
    // Settles the marked roles, then drops emptied static groups and rebuilds the changed groups
    // and bodies.
    void Resolve();

private:
    ColliderRecord& RecordOf(Collider& collider);
    void MarkRole(ColliderRecord& record);
    void MarkNodeColliders(Node& node);
    // Takes the collider out of its owner, which leaves Bullet at once (it may hold the
    // collider's shape, which can be freed before the next step) and is rebuilt at the next step.
    void Detach(ColliderRecord& record);
    void ResolveRole(ColliderRecord& record);

    ColliderRecords& records_;
    ShapeBuilder shapes_;
    StaticGroups& groups_;
    PhysicsBodies& bodies_;
    TriggerVolumes& triggers_;
    std::vector<ColliderRecord*> dirtyRecords_;  // roles to settle; a forgotten one's slot is emptied
    bool structureDirty_ = false;
    std::uint32_t nextId_ = 1;
};

}  // namespace engine
