#pragma once
// The physics world's record of one collider, kept from its first registration until the collider
// is destroyed. PhysicsStructure decides its role; ShapeBuilder fills its shape; the owner of the
// role (StaticGroups, PhysicsBodies or TriggerVolumes) places it in Bullet and keeps the fields
// marked as its own. Private to the physics library.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/InsertionOrderedMap.h"
#include "platform/physics/world/ShapeStyle.h"

namespace engine {

class Collider;
class Mesh;
struct BodyRecord;
struct StaticCell;
struct StaticGroup;

enum class ColliderRole { None, Static, Trigger, Body };

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t id = 0;  // names the collider in trigger pairs; never reused

    // Registration and role (PhysicsStructure).
    bool registered = false;
    bool roleDirty = false;
    std::size_t dirtySlot = 0;  // index in the structure's dirty list while roleDirty
    ColliderRole role = ColliderRole::None;
    bool builtAsTrigger = false;  // isTrigger when the role was last resolved

    // The shape and what it was built from (ShapeBuilder).
    std::unique_ptr<btCollisionShape> shape;  // none: collides with nothing (empty mesh)
    Vec3 offset{0.0f};                        // shape centre in the node's axes, scaled
    Quat offsetRotation{1.0f, 0.0f, 0.0f, 0.0f};  // shape axes to the node's axes
    std::array<float, 6> params{};
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    Vec3 builtScale{0.0f};
    bool built = false;
    ShapeStyle builtStyle;  // the style the shape was built in, as far as it applies to its kind
    bool warnedConcave = false;
    Vec3 scale{1.0f};  // the node's lossy scale as of scaleVersion
    std::uint64_t scaleVersion = 0;

    // Membership of a static group (StaticGroups).
    StaticGroup* group = nullptr;
    std::size_t memberSlot = 0;  // index in group->members
    StaticCell* cell = nullptr;  // the group's Bullet object holding it; nullptr: not in one
    int childIndex = -1;         // index in the cell's compound; -1: not in it
    Vec3 seenLocalPos{0.0f};     // local placement as last given to the compound
    Quat seenLocalRot{1.0f, 0.0f, 0.0f, 0.0f};

    // Membership of a rigid body (PhysicsBodies).
    BodyRecord* body = nullptr;

    // The trigger volume (TriggerVolumes).
    std::unique_ptr<btCollisionObject> triggerObject;
    bool triggerInWorld = false;
    std::size_t triggerSlot = 0;  // index in the volumes in Bullet while triggerInWorld
    std::uint64_t triggerMovedAtStep = 0;  // the last step whose start moved the volume

    // Node transform version last pushed to Bullet (group member or trigger).
    std::uint64_t poseVersion = 0;
};

// Every collider's record, in registration order: the order Bullet receives their objects in.
using ColliderRecords = InsertionOrderedMap<Collider, ColliderRecord>;

}  // namespace engine
