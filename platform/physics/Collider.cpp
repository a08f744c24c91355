/*
 * Enabling registers a collider with its physics world, disabling unregisters it, and destruction
 * has the world forget it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Node.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->Forget(*this);
}

void Collider::OnEnable() {
    // A world already held is used again; without one or a found one, nothing is registered.
    if (PhysicsWorld* world = world_ ? world_ : PhysicsWorld::Of(GetEngine())) world->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Forget(*this);
}

}  // namespace engine
