#pragma once
// Mesh data of one wall piece: a six-faced solid given by eight corners, in the local space of
// the piece's parent. c1..c4 outline the cross-section at z = -wallLength, clockwise seen looking
// along +z (x right, y up); c5..c8 repeat them at z = +wallLength. The mesh holds 24 vertices
// (four per face, none shared) and 12 triangles whose corners run clockwise seen from outside.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

// c1..c8 of a piece, as c[0]..c[7].
using WallCorners = std::array<engine::Vec3, 8>;

class WallPieceMesh {
public:
    static constexpr std::size_t kVertexCount = 24;
    static constexpr std::size_t kIndexCount = 36;

    // The eight corners of a piece whose outline q1..q4 (clockwise) spans z from -halfDepth to +halfDepth.
    static WallCorners Extrude(engine::Vec2 q1, engine::Vec2 q2, engine::Vec2 q3, engine::Vec2 q4, float halfDepth);

    // Appends the six faces: the cap at -z, the sides through c1c2, c2c3, c3c4, c4c1, the cap at +z.
    static void Build(const WallCorners& c, std::vector<engine::Vec3>& vertices, std::vector<std::uint32_t>& triangles);

    // Appends one four-cornered face, split along its q2-q4 diagonal.
    static void AddFace(std::vector<engine::Vec3>& vertices, std::vector<std::uint32_t>& triangles, const engine::Vec3& q1,
                        const engine::Vec3& q2, const engine::Vec3& q3, const engine::Vec3& q4);
    static void AddVertices(std::vector<engine::Vec3>& vertices, const std::array<engine::Vec3, 4>& points);
    static void AddTriangle(std::vector<std::uint32_t>& triangles, std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

}  // namespace Quarrytone::Tumblewick
