#pragma once
// A triangle mesh: vertices, one triangle list, one normal per vertex and its bounds.
// Triangles whose corners run clockwise, seen from the side they face, are front faces.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

class Mesh {
public:
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Triangles() const { return triangles_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    const Bounds& GetBounds() const { return bounds_; }

    // Replaces the vertices; the bounds follow them.
    void SetVertices(std::vector<Vec3> vertices);
    // Replaces the triangle list (three vertex indices per triangle).
    void SetTriangles(std::vector<std::uint32_t> triangles);
    void SetNormals(std::vector<Vec3> normals);
    // One normal per vertex from the triangles it belongs to, facing the front side
    // (the side from which its corners run clockwise; the world is left-handed: x right, y up, z away).
    void RecalculateNormals();
    void Clear();

    // Grows at every change, so that batches built from the mesh know when to rebuild.
    std::uint64_t Version() const { return version_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> triangles_;
    std::vector<Vec3> normals_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
