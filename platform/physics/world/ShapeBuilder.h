#pragma once
// Builds a collider's Bullet shape from its fields and its node's world scale: spheres, boxes and
// convex hulls of meshes, the hulls shrunk by the margin so hull plus margin is exactly the mesh.
// Private to the physics library.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/HullShrink.h"
#include "platform/physics/world/ShapeStyle.h"

namespace engine {

struct ColliderRecord;

class ShapeBuilder {
public:
    ShapeBuilder(float hullMargin, ShapeStyle style) : hullMargin_(hullMargin), style_(style) {}

    // How colliders become shapes; a change makes TakeChangedInputs report every mesh and box
    // collider changed.
    const ShapeStyle& Style() const { return style_; }
    void SetStyle(const ShapeStyle& style) { style_ = style; }

    // Reads the collider's fields and the record's scale; when they differ from what the shape was
    // built from, records them and returns true: the shape must then be rebuilt with Build.
    bool TakeChangedInputs(ColliderRecord& record);

    // Replaces the record's shape, offset and offset rotation with ones made from the collider's fields and the
    // record's scale. Whatever holds the old shape in Bullet must have left the world first.
    void Build(ColliderRecord& record);

private:
    std::unique_ptr<btCollisionShape> BuildHull(const std::vector<Vec3>& vertices, const Vec3& scale, Vec3& offset,
                                                Quat& rotation);
    static btScalar HullShapeMargin(btScalar shrunk);  // the margin a hull shrunk by `shrunk` is given
    // A box whose core is `half`; a FacedBoxShape when `faces`.
    static std::unique_ptr<btCollisionShape> MakeBoxShape(const Vec3& half, btScalar shrunk, bool faces);
    // A hull of the points with the margin; a FacedHullShape when `faces` is given.
    static std::unique_ptr<btCollisionShape> MakeHullShape(const std::vector<Vec3>& points, btScalar margin,
                                                           const ConvexPolytope* faces);

    float hullMargin_;  // world units
    ShapeStyle style_;
    // Scratch of BuildHull, kept to spare an allocation per piece.
    std::vector<Vec3> scaledPoints_;
    ShrunkHull shrunkHull_;
};

}  // namespace engine
