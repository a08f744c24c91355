#include "level/ExitMarkerMesh.h"

#include <algorithm>
#include <cmath>

namespace Quarrytone::Tumblewick {

using engine::Vec2;
using engine::Vec3;

namespace {

// A flat four-cornered face at depth z, wound clockwise seen from -z whatever the corners' order.
void AddFlatQuad(std::vector<Vec3>& v, std::vector<std::uint32_t>& t, Vec2 a, Vec2 b, Vec2 c, Vec2 d, float z) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area > 0.0f) std::swap(b, d);  // counter-clockwise given: reverse
    const auto base = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {Vec3(a, z), Vec3(b, z), Vec3(c, z), Vec3(d, z)});
    t.insert(t.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
}

// A flat triangle at depth z, wound clockwise seen from -z.
void AddFlatTriangle(std::vector<Vec3>& v, std::vector<std::uint32_t>& t, Vec2 a, Vec2 b, Vec2 c, float z) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area > 0.0f) std::swap(b, c);
    const auto base = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {Vec3(a, z), Vec3(b, z), Vec3(c, z)});
    t.insert(t.end(), {base, base + 1, base + 2});
}

}  // namespace

int ExitMarkerMesh::ArrowCount(float width) { return std::max(1, static_cast<int>(std::lround(width / 2.5f))); }

void ExitMarkerMesh::Build(const ExitOpening& opening, float halfThickness, float z, std::vector<Vec3>& vertices,
                           std::vector<std::uint32_t>& triangles) {
    const std::size_t n = opening.path.size();
    if (n == 0) return;
    // The lip: the wall's cross-section along the opening, from one sample to the next.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec2 p = opening.path[i], q = opening.path[i + 1];
        const Vec2 np = opening.normals[i] * halfThickness, nq = opening.normals[i + 1] * halfThickness;
        AddFlatQuad(vertices, triangles, p - np, q - nq, q + nq, p + np, z);
    }
    // Arrowheads pointing out, spread evenly along the opening, just outside the wall.
    const int arrows = ArrowCount(opening.width);
    const float length = 0.5f, halfBase = 0.34f, gap = 0.12f;
    for (int k = 0; k < arrows; ++k) {
        const std::size_t at =
            std::min(n - 1, static_cast<std::size_t>((static_cast<float>(k) + 0.5f) / static_cast<float>(arrows) *
                                                     static_cast<float>(n)));
        const Vec2 out = opening.normals[at];
        const Vec2 side(-out.y, out.x);
        const Vec2 base = opening.path[at] + out * (halfThickness + gap);
        AddFlatTriangle(vertices, triangles, base + out * length, base + side * halfBase, base - side * halfBase, z);
    }
}

}  // namespace Quarrytone::Tumblewick
