#pragma once
// A body moved by physics (dynamic) or by code (kinematic). The colliders on the same node are its
// shape; with none enabled it takes part in nothing. Its pose is pushed to the physics world before
// each step when its node moved, and a dynamic body's pose is written back into its node after the
// step (local to the node's parent). Switching the node off or disabling the component takes the
// body out of the world; its physics objects are kept and re-used when it comes back.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class PhysicsBodies;
class PhysicsWorld;

class RigidBody : public Component {
public:
    float mass = 1.0f;           // kilograms; read before each step
    float drag = 0.0f;           // linear damping per second (0: none)
    float angularDrag = 0.05f;   // angular damping per second

    bool IsKinematic() const { return kinematic_; }
    // A kinematic body is moved only by code (through its node) and pushes dynamic bodies aside;
    // switching back to dynamic keeps the current pose and starts from rest.
    void SetKinematic(bool kinematic);

    // Linear velocity in world units per second.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Angular velocity in degrees per second about world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& degreesPerSecond);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsBodies;
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    bool kinematic_ = false;
    Vec3 velocity_{0.0f};            // held while not registered
    Vec3 angularVelocity_{0.0f};
};

}  // namespace engine
