#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Appends a quad q1..q4 whose (q2 - q1) x (q4 - q1) points out, as two clockwise triangles.
void AddQuad(std::vector<Vec3>& v, std::vector<std::uint32_t>& t, Vec3 q1, Vec3 q2, Vec3 q3, Vec3 q4) {
    const auto b = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {q1, q2, q3, q4});
    t.insert(t.end(), {b, b + 1, b + 3, b + 1, b + 2, b + 3});
}

}  // namespace

std::shared_ptr<Mesh> MakeBoxMesh(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    // Corners: front face (z = -h) c1..c4 clockwise seen from -z; back face c5..c8 behind them.
    const Vec3 c1{-h.x, h.y, -h.z}, c2{h.x, h.y, -h.z}, c3{h.x, -h.y, -h.z}, c4{-h.x, -h.y, -h.z};
    const Vec3 c5{-h.x, h.y, h.z}, c6{h.x, h.y, h.z}, c7{h.x, -h.y, h.z}, c8{-h.x, -h.y, h.z};
    std::vector<Vec3> v;
    std::vector<std::uint32_t> t;
    AddQuad(v, t, c1, c2, c3, c4);
    AddQuad(v, t, c1, c5, c6, c2);
    AddQuad(v, t, c2, c6, c7, c3);
    AddQuad(v, t, c3, c7, c8, c4);
    AddQuad(v, t, c1, c4, c8, c5);
    AddQuad(v, t, c6, c5, c8, c7);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> MakePrismMesh(const std::vector<Vec2>& outline, float frontZ, float backZ) {
    auto mesh = std::make_shared<Mesh>();
    const std::size_t n = outline.size();
    if (n < 3) return mesh;
    std::vector<Vec3> v;
    std::vector<std::uint32_t> t;
    // Front cap: the outline runs counter-clockwise seen from -z, so its fan is reversed.
    for (std::size_t i = 0; i < n; ++i) v.emplace_back(outline[i], frontZ);
    for (std::uint32_t i = 1; i + 1 < n; ++i) t.insert(t.end(), {0u, i + 1, i});
    // Back cap, seen from +z the outline runs clockwise.
    const auto back = static_cast<std::uint32_t>(v.size());
    for (std::size_t i = 0; i < n; ++i) v.emplace_back(outline[i], backZ);
    for (std::uint32_t i = 1; i + 1 < n; ++i) t.insert(t.end(), {back, back + i, back + i + 1});
    // Sides, one flat quad per edge.
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        AddQuad(v, t, Vec3(a, frontZ), Vec3(b, frontZ), Vec3(b, backZ), Vec3(a, backZ));
    }
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> MakeSphereMesh(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vec3> v;
    std::vector<Vec3> n;
    std::vector<std::uint32_t> t;
    const float pi = 3.14159265358979f;
    for (int r = 0; r <= rings; ++r) {
        const float polar = pi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            v.push_back(dir * radius);
            n.push_back(dir);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // Azimuth grows from +x toward +z; seen from outside in a left-handed world that runs
            // clockwise, so a (top) -> b (top, next) -> c (below) is clockwise from outside.
            if (r != 0) t.insert(t.end(), {a, b, c});
            if (r + 1 != static_cast<std::uint32_t>(rings)) t.insert(t.end(), {b, d, c});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->SetNormals(std::move(n));
    return mesh;
}

}  // namespace engine
