#pragma once
// How colliders become Bullet shapes (PhysicsSettings::blocksAsBoxes and faceContacts). Private to
// the physics library.

namespace engine {

struct ShapeStyle {
    bool blocksAsBoxes = true;  // mesh colliders that are rectangular blocks as boxes
    bool faces = true;          // hulls and boxes hold their faces, for the ball contact test on them

    bool operator==(const ShapeStyle&) const = default;
};

}  // namespace engine
