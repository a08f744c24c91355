/*
 * Merges meshes into one vertex list and one index list, so that many parts can go to the GPU as a
 * single geometry. Each append copies the transformed vertices first, then the triangles, shifted
 * past the vertices that were already there.
 */
#include "platform/render/GeometryBuilder.h"

#include <algorithm>

namespace engine {

namespace {

// Room for `more` elements, growing geometrically: a batch appends hundreds of meshes one by one,
// and an exact reserve each time would copy the whole buffer at every append.
template <class T>
void MakeRoom(std::vector<T>& v, std::size_t more) {
    const std::size_t needed = v.size() + more;
    // With 90 elements in a capacity of 100, 20 more need 110 and the buffer grows to 200.
    if (needed > v.capacity()) v.reserve(std::max(needed, 2 * v.capacity()));
}

}  // namespace

void AppendMesh(Geometry& out, const Mesh& mesh, const Mat4& transform) {
    const std::vector<Vec3>& positions = mesh.Vertices();
    const std::vector<Vec3>* normals = &mesh.Normals();
    // Declared outside the branch because `normals` may point into it until the vertices are
    // copied.
    Mesh withNormals;
    if (normals->size() != positions.size()) {
        withNormals.SetVertices(positions);
        withNormals.SetTriangles(mesh.Triangles());
        withNormals.RecalculateNormals();
        normals = &withNormals.Normals();
    }

    const glm::mat3 linear(transform);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // Taken before the vertices are appended: with 8 already there, the mesh's index 0 becomes 8.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    MakeRoom(out.vertices, positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 p = Vec3(transform * Vec4(positions[i], 1.0f));
        Vec3 n = normalMatrix * (*normals)[i];
        const float len = glm::length(n);
        // A normal of length zero stays zero instead of being divided by its length.
        n = len > 0.0f ? n / len : Vec3(0.0f);
        out.vertices.push_back({p, n});
    }

    const std::vector<std::uint32_t>& triangles = mesh.Triangles();
    const std::size_t count = positions.size();
    MakeRoom(out.indices, triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        out.indices.push_back(base + a);
        out.indices.push_back(base + b);
        out.indices.push_back(base + c);
    }
    // The changed version makes the back end's Upload send the buffers again.
    ++out.version;
}

}  // namespace engine
