#pragma once
// Turning meshes into drawable geometry (pure functions, no GL).

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"

namespace engine {

// Appends `mesh` to `out`, its positions by `transform` and its normals by the transform's
// inverse transpose (renormalised). A mesh without one normal per vertex gets flat normals
// recalculated from its triangles. Triangles naming a missing vertex are left out.
void AppendMesh(Geometry& out, const Mesh& mesh, const Mat4& transform);

}  // namespace engine
