#pragma once
// How mesh colliders become Bullet shapes (PhysicsSettings::blocksAsBoxes and hullFaceContacts).
// Private to the physics library.

namespace engine {

struct MeshShapeStyle {
    bool blocksAsBoxes = true;  // rectangular blocks as boxes
    bool hullFaces = true;      // hulls hold their faces, for the ball contact test on them

    bool operator==(const MeshShapeStyle&) const = default;
};

}  // namespace engine
