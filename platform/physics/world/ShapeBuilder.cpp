#include "platform/physics/world/ShapeBuilder.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CuboidFit.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/world/BulletConversions.h"
#include "platform/physics/world/ColliderRecord.h"
#include "platform/physics/world/FacedShapes.h"

namespace engine {

namespace {

// A hull shrinks by at most this fraction of its centre's distance to its nearest face, so thin
// pieces keep their shape (the rest of the margin is dropped).
constexpr float kHullShrinkClamp = 0.25f;

// A box collider's margin unless it is thin: Bullet's default for convex shapes, in world units.
constexpr btScalar kDefaultBoxMargin = CONVEX_DISTANCE_MARGIN;

float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

bool ShapeBuilder::TakeChangedInputs(ColliderRecord& p) {
    std::array<float, 6> params{};
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    switch (p.collider->GetKind()) {
        case Collider::Kind::Sphere: {
            auto* s = static_cast<SphereCollider*>(p.collider);
            params = {s->radius, s->center.x, s->center.y, s->center.z, 0.0f, 0.0f};
            break;
        }
        case Collider::Kind::Box: {
            auto* b = static_cast<BoxCollider*>(p.collider);
            params = {b->size.x, b->size.y, b->size.z, b->center.x, b->center.y, b->center.z};
            break;
        }
        case Collider::Kind::Mesh: {
            auto* m = static_cast<MeshCollider*>(p.collider);
            mesh = m->mesh.get();
            meshVersion = mesh ? mesh->Version() : 0;
            if (!m->convex && !p.warnedConcave) {
                p.warnedConcave = true;
                Log::Warning("[PhysicsWorld] MeshCollider on \"" + p.collider->GetNode()->Name() +
                             "\" is not convex; its convex hull is used.");
            }
            break;
        }
    }
    // The style a sphere is built in does not matter; a box's is its faces.
    ShapeStyle style;
    if (mesh) style = style_;
    if (p.collider->GetKind() == Collider::Kind::Box) style.faces = style_.faces;
    if (p.built && params == p.params && mesh == p.mesh && meshVersion == p.meshVersion && p.scale == p.builtScale &&
        style == p.builtStyle) {
        return false;
    }
    p.builtStyle = style;
    p.params = params;
    p.mesh = mesh;
    p.meshVersion = meshVersion;
    p.builtScale = p.scale;
    p.built = true;
    return true;
}

void ShapeBuilder::Build(ColliderRecord& p) {
    p.shape.reset();
    p.offset = Vec3(0.0f);
    p.offsetRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 scale = p.scale;
    switch (p.collider->GetKind()) {
        case Collider::Kind::Sphere: {
            auto* s = static_cast<SphereCollider*>(p.collider);
            p.shape = std::make_unique<btSphereShape>(std::fabs(s->radius) * MaxAbs(scale));
            p.offset = s->center * scale;
            break;
        }
        case Collider::Kind::Box: {
            auto* b = static_cast<BoxCollider*>(p.collider);
            const Vec3 half = glm::abs(b->size * scale) * 0.5f;
            // The box keeps its outer size; a thin box needs a margin smaller than its half-depth.
            const float thinnest = std::min({half.x, half.y, half.z});
            const btScalar margin = std::min(kDefaultBoxMargin, std::max(thinnest * 0.5f, 0.0f));
            if (style_.faces) {
                p.shape = std::make_unique<FacedBoxShape>(ToBt(half), margin);
            } else {
                auto box = std::make_unique<btBoxShape>(ToBt(half));
                box->setMargin(margin);
                p.shape = std::move(box);
            }
            p.offset = b->center * scale;
            break;
        }
        case Collider::Kind::Mesh: {
            auto* m = static_cast<MeshCollider*>(p.collider);
            if (!m->mesh || m->mesh->Vertices().size() < 4) break;
            p.shape = BuildHull(m->mesh->Vertices(), scale, p.offset, p.offsetRotation);
            break;
        }
    }
}

// The convex hull of the points, shrunk by the margin so that hull plus margin is the mesh.
// Box-like hulls (every corner on three faces, as wall pieces are) shrink exactly by moving
// their face planes; anything else goes through Bullet's general hull computation. A hull that
// is a rectangular cuboid becomes a box of the same outer surface, placed by `offset` and
// `rotation`: balls meet boxes through a much cheaper contact test than hulls.
std::unique_ptr<btCollisionShape> ShapeBuilder::BuildHull(const std::vector<Vec3>& vertices, const Vec3& scale,
                                                          Vec3& offset, Quat& rotation) {
    scaledPoints_.clear();
    for (const Vec3& v : vertices) scaledPoints_.push_back(v * scale);
    if (ShrinkSimpleHull(scaledPoints_, hullMargin_, kHullShrinkClamp, shrunkHull_)) {
        Cuboid cuboid;
        if (style_.blocksAsBoxes && FitCuboid(shrunkHull_.corners, cuboid)) {
            offset = cuboid.centre;
            rotation = cuboid.rotation;
            return MakeBoxShape(cuboid.halfExtents, shrunkHull_.margin, style_.faces);
        }
        return MakeHullShape(shrunkHull_.corners, shrunkHull_.margin, style_.faces ? &shrunkHull_.faces : nullptr);
    }
    btConvexHullComputer hull;
    const int count = static_cast<int>(scaledPoints_.size());
    const float* coords = &scaledPoints_[0].x;
    btScalar shrunk = hull.compute(coords, sizeof(Vec3), count, hullMargin_, kHullShrinkClamp);
    if (shrunk < 0.0f || hull.vertices.size() < 4) {
        // A flat or degenerate point set: keep its points as they are with a hairline margin.
        hull.compute(coords, sizeof(Vec3), count, 0.0f, 0.0f);
        shrunk = 0.0f;
    }
    if (hull.vertices.size() == 0) return nullptr;
    shrunkHull_.corners.clear();
    for (int i = 0; i < hull.vertices.size(); ++i) shrunkHull_.corners.push_back(FromBt(hull.vertices[i]));
    return MakeHullShape(shrunkHull_.corners, shrunk, nullptr);
}

btScalar ShapeBuilder::HullShapeMargin(btScalar shrunk) { return std::max<btScalar>(shrunk, 0.001f); }

// btBoxShape takes its outer half extents and keeps them when its margin changes: the core box is
// `half`, as the shrunk hull's corners are.
std::unique_ptr<btCollisionShape> ShapeBuilder::MakeBoxShape(const Vec3& half, btScalar shrunk, bool faces) {
    const btScalar margin = HullShapeMargin(shrunk);
    if (faces) return std::make_unique<FacedBoxShape>(ToBt(half + Vec3(margin)), margin);
    auto box = std::make_unique<btBoxShape>(ToBt(half + Vec3(margin)));
    box->setMargin(margin);
    return box;
}

std::unique_ptr<btCollisionShape> ShapeBuilder::MakeHullShape(const std::vector<Vec3>& points, btScalar margin,
                                                              const ConvexPolytope* faces) {
    std::array<btVector3, 64> local;
    std::vector<btVector3> heap;
    btVector3* out = local.data();
    if (points.size() > local.size()) {
        heap.resize(points.size());
        out = heap.data();
    }
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = ToBt(points[i]);
    const int count = static_cast<int>(points.size());
    std::unique_ptr<btConvexHullShape> shape;
    if (faces) {
        shape = std::make_unique<FacedHullShape>(out, count, *faces);
    } else {
        shape = std::make_unique<btConvexHullShape>(&out[0].x(), count, sizeof(btVector3));
    }
    shape->setMargin(HullShapeMargin(margin));
    shape->recalcLocalAabb();  // the cached bounds include the margin
    return shape;
}

}  // namespace engine
