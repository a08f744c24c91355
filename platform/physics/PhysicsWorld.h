#pragma once
// The rigid-body world (Bullet behind a pimpl). Each physics step (FixedStep, after the components'
// FixedUpdate) it:
//   1. pushes the world poses of bodies and colliders whose nodes moved since the last step
//      (a node turned by code carries its static colliders and the dynamic bodies under it);
//   2. steps the simulation once by the engine's fixed step;
//   3. writes the poses of awake dynamic bodies back into their nodes, local to their parents
//      (any awake body counts as motion for the engine: Engine::NoteMotion);
//   4. reports trigger entries: Scene::DeliverTriggerEnter(triggerNode, other) once per collider
//      that entered, not again while it stays inside. A body that went further than its
//      continuous-collision threshold (PhysicsSettings::ccdRadiusFraction of a sphere's radius)
//      in the step, or carried by its parent's motion before it, is followed along that way, so
//      a trigger it crossed between two steps reports it too, whatever the step's length, the
//      body's speed or the parent's turn.
// Static colliders (no RigidBody on their node) that share a parent node are merged into a few
// Bullet objects, each of nearby pieces (PhysicsSettings::maxPiecesPerStaticObject): a turned
// maze moves a handful of broadphase entries however many pieces it has, and a ball's contact
// test walks only the pieces of the objects it overlaps. A mesh collider whose hull is a
// rectangular block becomes a Bullet box of the same surface (PhysicsSettings::blocksAsBoxes).
// Hulls and boxes keep their faces, and a ball meets them through the exact nearest point of
// those instead of Bullet's general convex test (PhysicsSettings::faceContacts).
// The contacts of a step are solved in one batch rather than island by island
// (PhysicsSettings::solveIslandsApart). Bodies coming into the world enter Bullet a few a step
// (PhysicsSettings::maxBodiesEnteringPerStep), waiting still where they stand until then, so a
// level that places its balls all at once spreads their set-up over a few steps.
// This class owns the Bullet world and the step order; its parts, private to the library, are in
// world/: PhysicsStructure (registration and each collider's role, with ShapeBuilder for the
// shapes), StaticGroups (the merged static objects), PhysicsBodies (bodies and their poses),
// TriggerVolumes (trigger volumes and entries), SphereFaceContact (the ball's contact test
// against hulls and boxes) and ContactSolver (Bullet's solver, kept from trigger contacts).

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsSettings.h"

namespace engine {

class Collider;
class Engine;
class Node;
class RigidBody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics world, or nullptr when none was added.
    static PhysicsWorld* Of(Engine& engine);
    // Adds a world to the engine unless it has one; returns the engine's world.
    static PhysicsWorld& Install(Engine& engine, PhysicsSettings settings = {});

    const PhysicsSettings& Settings() const { return settings_; }
    Vec3 Gravity() const { return settings_.gravity; }
    void SetGravity(const Vec3& gravity);
    // Splits the static groups anew into objects of at most `pieces` pieces (0: one object per
    // group) at the next step, so a benchmark can time both arrangements on one scene.
    void SetMaxPiecesPerStaticObject(int pieces);
    // Rebuilds the mesh colliders' shapes at the next step, their blocks as boxes or as hulls
    // (PhysicsSettings::blocksAsBoxes), so a benchmark can time both on one scene.
    void SetBlocksAsBoxes(bool boxes);
    // Rebuilds the hulls and boxes at the next step with or without their faces, so balls meet
    // them through the face test or the general one (PhysicsSettings::faceContacts).
    void SetFaceContacts(bool faces);
    // Solves the contacts island by island or in one batch from the next step on
    // (PhysicsSettings::solveIslandsApart).
    void SetSolveIslandsApart(bool apart);

    // Nearest solid (non-trigger) collider hit by the ray within maxDistance; poses as of the last
    // step (or the last sync). `direction` need not be unit length.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

    // Counts for tests and benchmarks.
    struct Counts {
        int worldObjects = 0;  // Bullet collision objects in the world
        int staticGroups = 0;  // parents whose static colliders are merged
        int staticObjects = 0;  // the Bullet objects those groups make (one per cell)
        int bodies = 0;        // rigid bodies in the world
        int triggers = 0;
    };
    Counts GetCounts() const;

    void FixedStep(Engine& engine, float stepSeconds) override;

    // Builds ahead of time the shapes of the colliders under `root` (itself included) that are
    // not in the world, on switched-off nodes: when they are switched on they come in without
    // building them, as they would otherwise in the first step after. Nothing reaches Bullet
    // until then; a collider whose fields or scale change before it comes in is built again.
    // Call it outside a step, once the subtree is placed (the shapes follow the world scale).
    void Prepare(Node& root);

    // Called by the components when they come into or leave the world (enable / disable) and
    // when they are destroyed (Forget drops their physics objects).
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider);
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void Forget(RigidBody& body);
    void OnKinematicChanged(RigidBody& body);
    Vec3 VelocityOf(const RigidBody& body, bool angular) const;
    void SetVelocityOf(RigidBody& body, const Vec3& value, bool angular);

private:
    struct Impl;
    PhysicsSettings settings_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
