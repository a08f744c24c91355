/*
 * Keeps one record per RigidBody and carries poses, velocities and properties between the
 * components' nodes and their Bullet bodies. Registration, joining and leaving only mark a record
 * for rebuild, and RebuildChanged later makes the shape and adds the body to Bullet. PushPoses
 * must run before the simulation step and WriteBack after it; both note the node's transform
 * version and local placement, which is how the next push tells a move by code or by a parent from
 * physics' own writing. Velocities live in Bullet while a body is in the world and in the
 * component otherwise, there in degrees.
 */
#include "platform/physics/world/PhysicsBodies.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/world/BulletConversions.h"
#include "platform/physics/world/ColliderRecord.h"
#include "platform/physics/world/CollisionFilters.h"
#include "platform/physics/world/ParentPoseCache.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// Damping per second as Bullet applies it (v *= (1 - d)^dt) from a drag coefficient that slows
// a body like v' = -drag * v.
float DampingFromDrag(float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag); }

}  // namespace

PhysicsBodies::~PhysicsBodies() {
    // Bullet holds plain pointers to these bodies, so they are taken out before the records free
    // them. Clearing world_ leaves no component pointing at a world that is going away.
    for (BodyRecord& b : bodies_) {
        if (b.inWorld) world_.removeRigidBody(b.rb.get());
        b.rigidBody->world_ = nullptr;
    }
}

void PhysicsBodies::Register(RigidBody& body) {
    BodyRecord& b = bodies_.FindOrAdd(&body, [&] {
        auto record = std::make_unique<BodyRecord>();
        record->rigidBody = &body;
        return record;
    });
    b.registered = true;
    b.rebuild = true;
}

bool PhysicsBodies::Unregister(RigidBody& body) {
    BodyRecord* b = Find(body);
    if (!b) return false;
    b->registered = false;
    // Plain removal rather than LeaveWorld, since the velocities are zeroed next: a body switched
    // off and on again starts from rest.
    RemoveFromWorld(*b);
    body.velocity_ = Vec3(0.0f);
    body.angularVelocity_ = Vec3(0.0f);
    b->rebuild = true;
    return true;
}

void PhysicsBodies::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    world_.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

bool PhysicsBodies::MarkRebuild(const RigidBody& body) {
    BodyRecord* b = Find(body);
    if (!b) return false;
    b->rebuild = true;
    return true;
}

// Saves the velocities in the component before removal, so that a rebuild can hand them back and a
// ball keeps rolling when its shape changes.
void PhysicsBodies::LeaveWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    RigidBody& r = *b.rigidBody;
    r.velocity_ = FromBt(b.rb->getLinearVelocity());
    r.angularVelocity_ = FromBt(b.rb->getAngularVelocity()) / kDegToRad;
    world_.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void PhysicsBodies::Join(ColliderRecord& p, BodyRecord& b) {
    p.body = &b;
    b.parts.push_back(&p);
    b.rebuild = true;
}

void PhysicsBodies::Leave(ColliderRecord& p) {
    BodyRecord& b = *p.body;
    // The body leaves Bullet while the part is still listed, because its current shape may still
    // refer to the part's shape.
    LeaveWorld(b);
    std::erase(b.parts, &p);
    b.rebuild = true;
    p.body = nullptr;
}

// Call before a part's shape is replaced or destroyed: Bullet must not step a body that points at
// a freed shape. The parts stay joined, and the next rebuild picks up their new shapes.
void PhysicsBodies::ReleaseShapes(BodyRecord& b) {
    LeaveWorld(b);
    b.rebuild = true;
}

// The limit counts registered bodies that are outside Bullet, including those taken out by Leave
// or ReleaseShapes. With a limit of 2 and five new bodies, successive calls add 2, 2 and 1 and
// return true, true and false. A limit of zero or less lets them all in at once.
bool PhysicsBodies::RebuildChanged() {
    int entering = 0;
    bool waiting = false;
    for (BodyRecord& b : bodies_) {
        if (!b.rebuild) continue;
        if (!b.inWorld && b.registered && maxEnteringPerStep_ > 0) {
            if (entering == maxEnteringPerStep_) {
                waiting = true;
                // Goes on rather than stopping, since later bodies already in the world are
                // rebuilt without counting; the skipped one keeps its rebuild mark.
                continue;
            }
            ++entering;
        }
        Rebuild(b);
    }
    return waiting;
}

// The collision shape must be set first, as the inertia is computed from it.
void PhysicsBodies::ApplyProperties(BodyRecord& b) {
    RigidBody& r = *b.rigidBody;
    btRigidBody& rb = *b.rb;
    const bool kinematic = r.IsKinematic();
    const float mass = std::max(r.mass, 1e-4f);
    if (kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // A mass of zero makes setMassProps flag the body as static, so that flag is cleared after
        // it, not before.
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        rb.setCollisionFlags(rb.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
    }
    rb.updateInertiaTensor();
    // An angular drag of 0.05 becomes a damping of about 0.0488, which leaves about 95.1% of the
    // spin after one second.
    rb.setDamping(DampingFromDrag(r.drag), DampingFromDrag(r.angularDrag));
    // Keeps the raw mass, not the clamped one; otherwise a mass of 0 would differ from it at every
    // PushPoses and be applied anew, waking the body each step.
    b.massApplied = r.mass;
    b.dragApplied = r.drag;
    b.angularDragApplied = r.angularDrag;
    b.kinematicApplied = kinematic;
}

void PhysicsBodies::Rebuild(BodyRecord& b) {
    b.rebuild = false;
    RigidBody& r = *b.rigidBody;
    // From here until the body is added again Bullet does not step it, so its shape can be swapped
    // freely.
    LeaveWorld(b);
    if (!b.registered) return;
    std::vector<ColliderRecord*> solid;
    for (ColliderRecord* p : b.parts) {
        if (p->shape) solid.push_back(p);
    }
    if (solid.empty()) return;  // without a collider the body takes part in nothing

    btCollisionShape* shape = nullptr;
    // A lone shape centred on the node is used directly. Any offset or turn needs a compound,
    // because the body's own transform is exactly the node's pose.
    if (solid.size() == 1 && solid.front()->offset == Vec3(0.0f) && solid.front()->offsetRotation == Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        shape = solid.front()->shape.get();
        b.compound.reset();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
        for (ColliderRecord* p : solid) {
            b.compound->addChildShape(btTransform(ToBt(p->offsetRotation), ToBt(p->offset)), p->shape.get());
        }
        shape = b.compound.get();
    }
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserIndex(kOwnerBody);
        // Bullet hands this pointer back as the body's owner, so the record must keep its address
        // while the body exists.
        b.rb->setUserPointer(&b);
    } else {
        b.rb->setCollisionShape(shape);
    }
    const bool wasKinematic = b.kinematicApplied;
    ApplyProperties(b);
    if (wasKinematic && !b.kinematicApplied) {
        r.velocity_ = Vec3(0.0f);  // a body handed back to physics starts from rest
        r.angularVelocity_ = Vec3(0.0f);
    }
    // A body has a single friction and bounciness in Bullet, so the first solid part decides for
    // all of them.
    const Collider& first = *solid.front()->collider;
    b.rb->setFriction(first.friction);
    b.rb->setRestitution(first.bounciness);
    // Fast small spheres sweep instead of jumping through thin walls.
    if (first.GetKind() == Collider::Kind::Sphere) {
        const float radius = static_cast<btSphereShape*>(solid.front()->shape.get())->getRadius();
        // A zero threshold, as set for other kinds, turns Bullet's continuous collision off. A
        // sphere of radius 0.5 is swept as one of radius 0.45.
        b.rb->setCcdMotionThreshold(radius * ccdRadiusFraction_);
        b.rb->setCcdSweptSphereRadius(radius * 0.9f);
    } else {
        b.rb->setCcdMotionThreshold(0.0f);
    }
    Node& node = *r.GetNode();
    const btTransform pose = PoseOf(node);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.rb->setLinearVelocity(b.kinematicApplied ? btVector3(0, 0, 0) : ToBt(r.velocity_));
    b.rb->setAngularVelocity(b.kinematicApplied ? btVector3(0, 0, 0) : ToBt(r.angularVelocity_ * kDegToRad));
    b.rb->clearForces();
    b.placedLocalPos = node.LocalPosition();
    b.placedLocalRot = node.LocalRotation();
    if (b.kinematicApplied) {
        world_.addRigidBody(b.rb.get(), kKinematicGroup, kKinematicMask);
    } else {
        world_.addRigidBody(b.rb.get(), kDynamicGroup, kDynamicMask);
        b.rb->setGravity(world_.getGravity());
    }
    b.inWorld = true;
    // Marks the pose as already pushed, so PushPoses does not take it for a move.
    b.writtenVersion = node.TransformVersion();
}

void PhysicsBodies::PushPoses() {
    ParentPoseCache poses;
    for (BodyRecord& b : bodies_) {
        // Cleared for bodies outside the world too, so no flag from an earlier step survives.
        b.followed = false;
        b.carried = false;
        if (!b.inWorld) continue;
        RigidBody& r = *b.rigidBody;
        // A kinematic switch is not looked for here: it changes the collision group and mask,
        // which are given when the body is added, so it takes a rebuild.
        if (r.mass != b.massApplied || r.drag != b.dragApplied || r.angularDrag != b.angularDragApplied) {
            ApplyProperties(b);
        }
        b.followed = !b.kinematicApplied && b.rb->getCcdMotionThreshold() > 0.0f;
        Node& node = *r.GetNode();
        const std::uint64_t version = node.TransformVersion();
        if (version != b.writtenVersion) {
            b.writtenVersion = version;
            const btTransform pose(ToBt(poses.WorldRotationOf(node)), ToBt(node.WorldPosition()));
            // The version changed but the local placement did not, so a parent moved the body. If
            // a turning maze takes a ball from x = 0 to x = 0.3, carriedFrom is 0 and stepStart
            // 0.3. Both must be read before the new pose overwrites the old one.
            b.carried = node.LocalPosition() == b.placedLocalPos && node.LocalRotation() == b.placedLocalRot;
            b.carriedFrom = b.rb->getWorldTransform().getOrigin();
            b.placedLocalPos = node.LocalPosition();
            b.placedLocalRot = node.LocalRotation();
            b.rb->setWorldTransform(pose);
            b.rb->setInterpolationWorldTransform(pose);
            if (!b.kinematicApplied) b.rb->activate(true);
        }
        b.stepStart = b.rb->getWorldTransform().getOrigin();
    }
}

int PhysicsBodies::WriteBack() {
    int awake = 0;
    ParentPoseCache poses;
    for (BodyRecord& b : bodies_) {
        // Sleeping bodies have not moved, so their nodes are left untouched and they do not count
        // as motion.
        if (!b.inWorld || b.kinematicApplied || !b.rb->isActive()) continue;
        ++awake;
        Node& node = *b.rigidBody->GetNode();
        const btTransform& t = b.rb->getWorldTransform();
        poses.SetWorldPose(node, FromBt(t.getOrigin()), glm::normalize(FromBt(t.getRotation())));
        // Read after the write, which itself changes the version; an older value would make the
        // next PushPoses push the pose back and wake the body.
        b.writtenVersion = node.TransformVersion();
        b.placedLocalPos = node.LocalPosition();
        b.placedLocalRot = node.LocalRotation();
    }
    return awake;
}

void PhysicsBodies::WakeSleepersIn(const btVector3& lo, const btVector3& hi) {
    for (BodyRecord& b : bodies_) {
        if (!b.inWorld || b.kinematicApplied || b.rb->isActive()) continue;
        btVector3 blo, bhi;
        b.rb->getAabb(blo, bhi);
        // Boxes that merely touch count as overlapping.
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b.rb->activate(true);
    }
}

void PhysicsBodies::SetGravity(const Vec3& gravity) {
    for (BodyRecord& b : bodies_) {
        if (b.inWorld && !b.kinematicApplied) {
            b.rb->setGravity(ToBt(gravity));
            b.rb->activate(true);
        }
    }
}

Vec3 PhysicsBodies::VelocityOf(const RigidBody& body, bool angular) const {
    const BodyRecord* b = Find(body);
    if (!b || !b->inWorld) return angular ? body.angularVelocity_ : body.velocity_;
    // Bullet works in radians: a spin of pi per second reads as 180.
    return angular ? FromBt(b->rb->getAngularVelocity()) / kDegToRad : FromBt(b->rb->getLinearVelocity());
}

void PhysicsBodies::SetVelocityOf(RigidBody& body, const Vec3& value, bool angular) {
    BodyRecord* b = Find(body);
    if (!b || !b->inWorld || b->kinematicApplied) return;
    if (angular) {
        b->rb->setAngularVelocity(ToBt(value * kDegToRad));
    } else {
        b->rb->setLinearVelocity(ToBt(value));
    }
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    b->rb->activate(true);
}

// The body's shape holds its solid parts in the order of `parts` (Rebuild), so the child index
// counts solid parts only. Called for every followed body in every step: it allocates nothing.
ColliderRecord* PhysicsBodies::PartAt(const BodyRecord& b, int childIndex) {
    ColliderRecord* first = nullptr;
    int solid = 0;
    for (ColliderRecord* p : b.parts) {
        if (!p->shape) continue;
        if (!first) first = p;
        // Without a compound the body has one solid part, whatever the index.
        if (!b.compound || childIndex < 0) return first;
        // With parts A, B and C, where B has no shape, child 1 is C.
        if (solid++ == childIndex) return p;
    }
    // An index past the last child gives the first solid part, and a body with no solid part gives
    // nullptr.
    return first;
}

int PhysicsBodies::CountInWorld() const {
    int count = 0;
    for (const BodyRecord& b : bodies_) count += b.inWorld ? 1 : 0;
    return count;
}

}  // namespace engine
