/*
 * Passes velocity, kinematic and lifetime calls on to the physics world once the body is
 * registered. The component's own fields hold the values set before that, or while the body is out
 * of the simulation.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Node.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (world_) world_->OnKinematicChanged(*this);
}

Vec3 RigidBody::Velocity() const { return world_ ? world_->VelocityOf(*this, false) : velocity_; }

void RigidBody::SetVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    if (world_) world_->SetVelocityOf(*this, velocity, false);
}

Vec3 RigidBody::AngularVelocity() const { return world_ ? world_->VelocityOf(*this, true) : angularVelocity_; }

void RigidBody::SetAngularVelocity(const Vec3& degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (world_) world_->SetVelocityOf(*this, degreesPerSecond, true);
}

void RigidBody::OnEnable() {
    // The world pointer survives disabling, so enabling again needs no lookup. In an engine
    // without a physics world the body stays unregistered.
    if (PhysicsWorld* world = world_ ? world_ : PhysicsWorld::Of(GetEngine())) world->Register(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void RigidBody::OnDestroy() {
    if (world_) world_->Forget(*this);
}

}  // namespace engine
