#pragma once
// Base of the collider components. A collider on a node with a RigidBody is part of that body;
// without one it is static and moves only with its node (turning a parent by code carries it).
// A trigger reports every collider of a dynamic or kinematic body that enters it, once per entry,
// to the components of its own node (OnTriggerEnter), from the physics step.
// Sizes are in the node's local units and follow the node's world (lossy) scale. A disabled
// collider or one on a switched-off node is out of the world. Field changes apply at the next step.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class PhysicsStructure;
class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.6f;      // Coulomb friction coefficient (multiplied with the other's)
    float bounciness = 0.0f;    // restitution 0..1 (multiplied with the other's)

    // A collider destroyed without ever waking (on a node never switched on) gets no OnDestroy:
    // it leaves a world that prepared it here.
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    enum class Kind { Sphere, Box, Mesh };
    virtual Kind GetKind() const = 0;

private:
    friend class PhysicsStructure;
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
};

}  // namespace engine
