#pragma once
// The "physics-demo" scene: a ring maze of convex wall pieces with gaps, 60 balls rolling inside,
// the ring turned by pointer drags around the screen centre, six exit triggers around it.
// It shows that the engine's physics and rendering fit together before the real game exists.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace demos {

struct PhysicsDemoOptions {
    bool gapsOpen = true;  // false: every ring is closed, no ball can get out
    int balls = 60;
    bool visuals = true;   // meshes, materials, camera and light (off for headless physics runs)
};

// Node names used by the demo.
inline constexpr const char* kPhysicsDemoRing = "demo-ring";          // the node that turns
inline constexpr const char* kPhysicsDemoExit = "outside-collider-back";  // the six exit triggers

// Builds the demo's node tree into the scene; returns the ring node (what the player turns).
engine::Node* BuildPhysicsDemo(engine::Scene& scene, const PhysicsDemoOptions& options = {});

}  // namespace demos
