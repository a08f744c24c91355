/*
 * Extrude turns a flat outline into eight corners, and Build turns those into faces appended to
 * the caller's vectors. Several pieces can therefore share one mesh, as indices are counted from
 * the vertices already present.
 */
#include "level/WallPieceMesh.h"

namespace Quarrytone::Tumblewick {

using engine::Vec2;
using engine::Vec3;

WallCorners WallPieceMesh::Extrude(Vec2 q1, Vec2 q2, Vec2 q3, Vec2 q4, float halfDepth) {
    return {Vec3(q1, -halfDepth), Vec3(q2, -halfDepth), Vec3(q3, -halfDepth), Vec3(q4, -halfDepth),
            Vec3(q1, halfDepth),  Vec3(q2, halfDepth),  Vec3(q3, halfDepth),  Vec3(q4, halfDepth)};
}

void WallPieceMesh::Build(const WallCorners& c, std::vector<Vec3>& vertices, std::vector<std::uint32_t>& triangles) {
    // Growing both vectors here lets the six AddFace calls append without reallocating.
    vertices.reserve(vertices.size() + kVertexCount);
    triangles.reserve(triangles.size() + kIndexCount);
    AddFace(vertices, triangles, c[0], c[1], c[2], c[3]);
    AddFace(vertices, triangles, c[0], c[4], c[5], c[1]);
    AddFace(vertices, triangles, c[1], c[5], c[6], c[2]);
    AddFace(vertices, triangles, c[2], c[6], c[7], c[3]);
    AddFace(vertices, triangles, c[0], c[3], c[7], c[4]);
    // This cap is seen from the opposite side, so its corners are listed in reverse to stay
    // clockwise from outside.
    AddFace(vertices, triangles, c[5], c[4], c[7], c[6]);
}

void WallPieceMesh::AddFace(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& triangles, const Vec3& q1,
                            const Vec3& q2, const Vec3& q3, const Vec3& q4) {
    // The base index must be read before the vertices are added. A second piece starts at 24, and
    // its first triangle is 24, 25, 27.
    const auto b = static_cast<std::uint32_t>(vertices.size());
    AddVertices(vertices, {q1, q2, q3, q4});
    AddTriangle(triangles, b, b + 1, b + 3);
    AddTriangle(triangles, b + 1, b + 2, b + 3);
}

void WallPieceMesh::AddVertices(std::vector<Vec3>& vertices, const std::array<Vec3, 4>& points) {
    vertices.insert(vertices.end(), points.begin(), points.end());
}

void WallPieceMesh::AddTriangle(std::vector<std::uint32_t>& triangles, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

}  // namespace Quarrytone::Tumblewick
