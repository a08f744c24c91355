/*
 * Keeps a record for each collider and settles which owner holds its shape: a static group, a body
 * or the trigger volumes. Changes of role go through MarkRole, which queues the record and raises
 * structureDirty_; Resolve does nothing while that flag is down, and otherwise works off the queue
 * through ResolveRole before the groups and bodies rebuild. Detach is the one way out of an owner,
 * shared by switching off, forgetting and changing role. SyncShapes must run before Resolve in a
 * step, since it queues the roles and raises the flag that Resolve acts on.
 */
#include "platform/physics/world/PhysicsStructure.h"

#include <utility>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/world/ParentPoseCache.h"
#include "platform/physics/world/PhysicsBodies.h"
#include "platform/physics/world/StaticGroups.h"
#include "platform/physics/world/TriggerVolumes.h"

namespace engine {

PhysicsStructure::PhysicsStructure(ColliderRecords& records, ShapeBuilder shapes, StaticGroups& groups,
                                   PhysicsBodies& bodies, TriggerVolumes& triggers)
    : records_(records), shapes_(std::move(shapes)), groups_(groups), bodies_(bodies), triggers_(triggers) {}

PhysicsStructure::~PhysicsStructure() {
    for (ColliderRecord& p : records_) p.collider->world_ = nullptr;
}

ColliderRecord& PhysicsStructure::RecordOf(Collider& c) {
    return records_.FindOrAdd(&c, [&] {
        auto p = std::make_unique<ColliderRecord>();
        p->collider = &c;
        // Ids count up from 1 with each new record, so a collider that was forgotten and comes
        // back gets a different one.
        p->id = nextId_++;
        return p;
    });
}

void PhysicsStructure::MarkRole(ColliderRecord& p) {
    if (!p.roleDirty) {
        p.roleDirty = true;
        // The slot lets Forget blank this entry without searching the queue. It stays valid
        // because entries are only appended until Resolve clears the whole list.
        p.dirtySlot = dirtyRecords_.size();
        dirtyRecords_.push_back(&p);
    }
    structureDirty_ = true;
}

void PhysicsStructure::MarkNodeColliders(Node& node) {
    for (Collider* c : node.GetComponents<Collider>()) {
        if (ColliderRecord* p = records_.Find(c)) MarkRole(*p);
    }
}

void PhysicsStructure::Register(Collider& collider) {
    ColliderRecord& p = RecordOf(collider);
    p.registered = true;
    MarkRole(p);
}

void PhysicsStructure::Prepare(Collider& collider) {
    ColliderRecord& p = RecordOf(collider);
    if (p.registered) return;
    // What SyncShapes would read at the first step after registration.
    Node& node = *collider.GetNode();
    // With the version and scale noted here and the inputs taken below, SyncShapes finds nothing
    // changed and does not build the same shape twice.
    p.scaleVersion = node.TransformVersion();
    p.scale = node.LossyScale();
    if (shapes_.TakeChangedInputs(p)) shapes_.Build(p);
}

void PhysicsStructure::Unregister(Collider& collider) {
    ColliderRecord* p = records_.Find(&collider);
    if (!p) return;
    // The record and its built shape stay, so a collider switched on again with the same fields
    // and scale needs no new build.
    p->registered = false;
    Detach(*p);
    triggers_.DropPairsOf(*p);
    MarkRole(*p);
}

void PhysicsStructure::Forget(Collider& collider) {
    ColliderRecord* p = records_.Find(&collider);
    if (!p) return;
    Detach(*p);
    triggers_.DropPairsOf(*p);
    // Blanked, not removed: with three records queued, taking out slot 1 would shift the third and
    // make its dirtySlot of 2 wrong. This must come before Erase, or Resolve would follow a
    // pointer to a destroyed record.
    if (p->roleDirty) dirtyRecords_[p->dirtySlot] = nullptr;
    records_.Erase(&collider);
}

void PhysicsStructure::BodyChanged(Node& node) {
    structureDirty_ = true;
    MarkNodeColliders(node);
}

void PhysicsStructure::ReleaseColliders(const BodyRecord& body) {
    // Walks a copy, because Detach takes each collider out of the body's own list.
    for (ColliderRecord* p : std::vector<ColliderRecord*>(body.parts)) {
        Detach(*p);
        MarkRole(*p);
    }
}

void PhysicsStructure::SyncShapes() {
    ParentPoseCache poses;
    for (ColliderRecord& p : records_) {
        if (!p.registered) continue;
        Node& node = *p.collider->GetNode();
        const std::uint64_t version = node.TransformVersion();
        if (version != p.scaleVersion) {
            p.scaleVersion = version;
            p.scale = poses.LossyScaleOf(node);
            if (p.role == ColliderRole::Static && !StaticGroups::InItsGroup(p)) MarkRole(p);
        }
        // isTrigger is a plain field that can change without a call, so it is compared each step
        // with the value the role was last settled with.
        if (p.collider->isTrigger != p.builtAsTrigger) MarkRole(p);
        if (!shapes_.TakeChangedInputs(p)) continue;
        // Bullet must not hold a shape while it is replaced: its owner leaves the world until it
        // is rebuilt (a trigger's volume comes back when its role is settled again).
        if (p.group) groups_.ReleaseShapes(*p.group);
        if (p.body) bodies_.ReleaseShapes(*p.body);
        triggers_.Leave(p);
        shapes_.Build(p);
        // The role is unchanged here, so nothing is queued; the flag alone makes Resolve run and
        // the owner rebuild.
        if (p.group || p.body) structureDirty_ = true;
        if (p.role == ColliderRole::Trigger) MarkRole(p);
    }
}

void PhysicsStructure::Detach(ColliderRecord& p) {
    if (p.group) {
        groups_.Leave(p);
        structureDirty_ = true;
    }
    if (p.body) {
        bodies_.Leave(p);
        structureDirty_ = true;
    }
    triggers_.Leave(p);
    p.role = ColliderRole::None;
    p.childIndex = -1;
}

void PhysicsStructure::ResolveRole(ColliderRecord& p) {
    // Cleared before the work, so a mark made while settling queues the record again and the loop
    // in Resolve still reaches it.
    p.roleDirty = false;
    ColliderRole want = ColliderRole::None;
    BodyRecord* body = nullptr;
    if (p.registered) {
        // Being a trigger wins over a body on the same node, and a body that is not registered
        // counts as none, which leaves the collider static.
        if (p.collider->isTrigger) {
            want = ColliderRole::Trigger;
        } else {
            RigidBody* rb = p.collider->GetNode()->GetComponent<RigidBody>();
            BodyRecord* b = rb ? bodies_.Find(*rb) : nullptr;
            if (b && b->registered) {
                want = ColliderRole::Body;
                body = b;
            } else {
                want = ColliderRole::Static;
            }
        }
    }
    // A trigger always goes in again: its volume may have left Bullet for a new shape.
    if (want == p.role && body == p.body && (want != ColliderRole::Static || StaticGroups::InItsGroup(p)) &&
        want != ColliderRole::Trigger) {
        return;
    }
    Detach(p);
    // Set after Detach, which resets the role to None.
    p.role = want;
    p.builtAsTrigger = p.collider->isTrigger;
    switch (want) {
        case ColliderRole::None:
            break;
        case ColliderRole::Static:
            groups_.Join(p);
            break;
        case ColliderRole::Body:
            bodies_.Join(p, *body);
            break;
        case ColliderRole::Trigger:
            triggers_.Enter(p);
            break;
    }
}

void PhysicsStructure::Resolve() {
    if (!structureDirty_) return;
    // Lowered first, so that a mark or a Detach during this pass raises it again for the next
    // call.
    structureDirty_ = false;
    // Roles may mark more colliders dirty while resolving; take the list by index.
    for (std::size_t i = 0; i < dirtyRecords_.size(); ++i) {
        ColliderRecord* p = dirtyRecords_[i];
        if (p) ResolveRole(*p);
    }
    dirtyRecords_.clear();
    groups_.Resolve();
    // Bodies still waiting to come into Bullet keep the structure open for the next step.
    if (bodies_.RebuildChanged()) structureDirty_ = true;
}

}  // namespace engine
