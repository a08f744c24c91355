#pragma once
// Tuning of the physics world. The step duration itself is the engine's fixed step
// (EngineSettings::fixedDeltaTime, "--physics-step" on the command line); these values are the
// ones that keep small balls among thin walls touching, never sinking in nor passing through.

#include "platform/core/Math.h"

namespace engine {

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};  // metres per second squared, world space
    // Margin of convex hull colliders, in world units. The hull's points are first shrunk inward
    // by this much, so hull plus margin is exactly the mesh: walls keep their drawn thickness.
    float hullMargin = 0.01f;
    // Constraint solver passes per step.
    int solverIterations = 10;
    // Continuous collision for spheres moving more than this fraction of their radius in one step.
    float ccdRadiusFraction = 0.5f;
    // The static colliders under one parent are split by place into Bullet objects of at most
    // this many pieces, so a ball's contact test walks only the pieces near it instead of every
    // wall of the maze. 0 keeps each parent's static colliders in one object.
    int maxPiecesPerStaticObject = 32;
    // Mesh colliders whose hull is a rectangular block collide as boxes of the same surface; false
    // keeps every mesh collider a hull. Met through their faces, boxes and hulls cost a ball alike.
    bool blocksAsBoxes = true;
    // Balls meet hulls (of up to 16 corners, as wall pieces have) and boxes through the exact
    // nearest point of their faces, several times cheaper than Bullet's general convex test (GJK,
    // which this Bullet uses for spheres against boxes too); false keeps the general test.
    bool faceContacts = true;
    // Bodies coming into the world enter Bullet at most this many a step, in the order they came;
    // the others wait where they stand, moved by nothing, for the next steps. A level that places
    // 150 balls at once spreads their set-up and first contacts over a few steps (at 1/120 s, two
    // frames) instead of one. 0: all at once.
    int maxBodiesEnteringPerStep = 40;
    // Whether the solver works through each group of touching bodies (a Bullet island) on its own,
    // which costs sorting every contact by group each step. Solved in one batch, bodies that do not
    // touch get the same result as apart; the order of the contacts within a group changes. One
    // thread gains nothing from the groups, so the game solves in one batch; true is Bullet's way.
    bool solveIslandsApart = false;
};

}  // namespace engine
