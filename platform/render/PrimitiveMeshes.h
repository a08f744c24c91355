#pragma once
// Simple meshes for balls, plates and test scenes. Triangles run clockwise seen from outside.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace engine {

// An axis-aligned box centred on the origin, 24 vertices with flat normals.
std::shared_ptr<Mesh> MakeBoxMesh(const Vec3& size);
// A slab whose cross-section is a convex polygon (counter-clockwise seen looking along +z, x right,
// y up) between z = frontZ (its front cap, facing -z) and z = backZ > frontZ, with flat normals.
std::shared_ptr<Mesh> MakePrismMesh(const std::vector<Vec2>& outline, float frontZ, float backZ);
// A UV sphere centred on the origin with smooth normals; at least 3 segments and 2 rings.
std::shared_ptr<Mesh> MakeSphereMesh(float radius, int segments = 24, int rings = 16);

}  // namespace engine
