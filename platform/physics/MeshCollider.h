#pragma once
// A collider made from a mesh: the convex hull of its vertices (in the node's local units).
// The mesh may be set before or after the component is added, and edited later (its version is
// watched). Only convex colliders are supported; with `convex` false the hull is used all the same
// and a warning is logged once. A mesh with fewer than four vertices, or none, collides with nothing.

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> mesh;
    bool convex = true;

    Kind GetKind() const override { return Kind::Mesh; }
};

}  // namespace engine
