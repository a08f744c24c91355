// Corner math of the wall pieces and the three maze kinds, checked against worked examples with
// the default tuning values (wallThickness 0.25, wallLength 0.35), and the face layout of a piece.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "level/CircleMazeGeometry.h"
#include "level/SquareMazeGeometry.h"
#include "level/TriangleMazeGeometry.h"
#include "level/WallPieceMesh.h"
#include "platform/render/Mesh.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Quarrytone::Tumblewick::CircleMazeGeometry;
using Quarrytone::Tumblewick::MazeSettings;
using Quarrytone::Tumblewick::SquareMazeGeometry;
using Quarrytone::Tumblewick::TriangleMazeGeometry;
using Quarrytone::Tumblewick::WallCorners;
using Quarrytone::Tumblewick::WallPieceMesh;

// Absolute tolerance in maze units. Coordinates here stay below 8, where neighbouring floats are
// at most about 5e-7 apart, so 1e-5 absorbs rounding in the sines and roots but still shows a
// wrong term.
constexpr float kTol = 1e-5f;

// Checks both components without stopping the test, and puts the label in the message because many
// points are checked through this one helper.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// c1..c4 must have the given x, y at z = -0.35, and c5..c8 the same at z = +0.35.
void ExpectOutline(const WallCorners& c, std::array<Vec2, 4> expected) {
    for (int i = 0; i < 4; ++i) {
        // The index is zero-based while corners are named from c1, so i = 0 reports as c1.
        SCOPED_TRACE(testing::Message() << "c" << (i + 1));
        EXPECT_NEAR(c[i].x, expected[i].x, kTol);
        EXPECT_NEAR(c[i].y, expected[i].y, kTol);
        EXPECT_NEAR(c[i].z, -0.35f, kTol);
        // The far corner is compared with its near partner, not with the expected value, and to
        // within a few float steps. Extrusion may change z only, so a piece that tapers or shears
        // fails even if it stays within kTol.
        EXPECT_FLOAT_EQ(c[i + 4].x, c[i].x);
        EXPECT_FLOAT_EQ(c[i + 4].y, c[i].y);
        EXPECT_NEAR(c[i + 4].z, 0.35f, kTol);
    }
}

// Every face normal of the piece's mesh must point away from the piece's centre: the outline is
// clockwise and the faces are wound to be seen from outside.
void ExpectFacesPointOutward(const WallCorners& c) {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;
    WallPieceMesh::Build(c, vertices, triangles);
    engine::Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.RecalculateNormals();
    // The mean of the eight corners lies inside a convex piece, so the direction from it to a
    // face's centre has a positive part along that face's outward normal.
    Vec3 centre(0.0f);
    for (const Vec3& p : c) centre += p / 8.0f;
    for (std::size_t face = 0; face < 6; ++face) {
        Vec3 faceCentre(0.0f);
        for (std::size_t v = 0; v < 4; ++v) faceCentre += vertices[face * 4 + v] / 4.0f;
        for (std::size_t v = 0; v < 4; ++v) {
            // Reversed winding flips the normal and makes this product negative. The bound is
            // strict, so a normal lying in the face's plane fails too.
            EXPECT_GT(glm::dot(mesh.Normals()[face * 4 + v], faceCentre - centre), 0.0f) << "face " << face + 1;
        }
    }
}

// ---- wall piece ------------------------------------------------------------------------------

TEST(WallPieceMeshTest, AUnitBoxHasTwentyFourVerticesInFaceOrderAndFlatOutwardNormals) {
    // The outline is given clockwise from the top left, and 1.0 is half the depth, so the box runs
    // from -1 to 1 on all three axes.
    const WallCorners box = WallPieceMesh::Extrude({-1, 1}, {1, 1}, {1, -1}, {-1, -1}, 1.0f);
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;
    WallPieceMesh::Build(box, vertices, triangles);
    // Six faces with four vertices of their own give 24, and two triangles per face give 36
    // indices. These are assertions because the code below indexes into both arrays and must not
    // run on shorter ones.
    ASSERT_EQ(vertices.size(), 24u);
    ASSERT_EQ(triangles.size(), 36u);
    const std::vector<std::uint32_t> firstNine(triangles.begin(), triangles.begin() + 9);
    EXPECT_EQ(firstNine, (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3, 4, 5, 7}));
    for (std::uint32_t f = 0; f < 6; ++f) {
        const std::vector<std::uint32_t> tri(triangles.begin() + 6 * f, triangles.begin() + 6 * f + 6);
        // Each face owns vertices b to b + 3 and is split along the diagonal from b + 1 to b + 3,
        // with both triangles wound the same way. Face 2 has b = 4 and so lists 4, 5, 7 and 5, 6,
        // 7.
        const std::uint32_t b = 4 * f;
        EXPECT_EQ(tri, (std::vector<std::uint32_t>{b, b + 1, b + 3, b + 1, b + 2, b + 3})) << "face " << f + 1;
    }
    // face 2 is c1, c5, c6, c2
    EXPECT_EQ(vertices[4], Vec3(-1, 1, -1));
    // The order sets the facing: from c1 the edges to c5 and c2 are (0, 0, 2) and (2, 0, 0), and
    // their cross product points along +y, out of the top.
    EXPECT_EQ(vertices[5], Vec3(-1, 1, 1));
    EXPECT_EQ(vertices[6], Vec3(1, 1, 1));
    EXPECT_EQ(vertices[7], Vec3(1, 1, -1));

    engine::Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.RecalculateNormals();
    // Listed in face order, so v / 4 picks the entry: vertices 8 to 11 belong to face 3, which
    // looks along +x. If faces shared vertices, the normals would be averaged at the corners and
    // match none of these.
    const Vec3 faceNormals[6] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}};
    for (std::size_t v = 0; v < 24; ++v) {
        const Vec3 n = mesh.Normals()[v];
        const Vec3 e = faceNormals[v / 4];
        EXPECT_NEAR(n.x, e.x, kTol) << "vertex " << v;
        EXPECT_NEAR(n.y, e.y, kTol) << "vertex " << v;
        EXPECT_NEAR(n.z, e.z, kTol) << "vertex " << v;
    }
}

// ---- circle ----------------------------------------------------------------------------------

TEST(CircleMazeGeometryTest, RingRadiiAndPieceCounts) {
    const MazeSettings s;
    EXPECT_FLOAT_EQ(CircleMazeGeometry::RingRadius(s, 1, 0), 1.0f);
    EXPECT_FLOAT_EQ(CircleMazeGeometry::RingRadius(s, 1, 1), 3.5f);
    EXPECT_FLOAT_EQ(CircleMazeGeometry::RingRadius(s, 1, 2), 6.0f);
    // Fractions must not be truncated, which would turn 2.5 into 2 and 0.5 into no wall at all.
    // Zero and negative values both give zero pieces, never a negative count.
    const std::pair<float, int> smoothness[] = {{10.0f, 10}, {2.5f, 3}, {1.0f, 1}, {0.5f, 1}, {0.0f, 0}, {-1.0f, 0}};
    for (auto [value, pieces] : smoothness) EXPECT_EQ(CircleMazeGeometry::PiecesPerSection(value), pieces) << value;
    EXPECT_FLOAT_EQ(CircleMazeGeometry::TriggerHalfExtent(s), 7.0f);
}

// The three values fit (-sin a, cos a) with a in degrees, not the usual (cos a, sin a). Ring
// pieces and radial walls are placed by the same convention.
TEST(CircleMazeGeometryTest, DirectionIsMeasuredFromUpCounterClockwise) {
    ExpectNear(CircleMazeGeometry::Direction(0.0f), {0, 1}, "0");
    ExpectNear(CircleMazeGeometry::Direction(90.0f), {-1, 0}, "90");
    ExpectNear(CircleMazeGeometry::Direction(180.0f), {0, -1}, "180");
}

TEST(CircleMazeGeometryTest, FirstRingPieceAndFirstRadialWallOfTheExampleMaze) {
    const MazeSettings s;
    // ring 0 (radius 1), section 0 of four (90 degrees), first of ten pieces: 0 to 9 degrees
    const WallCorners piece = CircleMazeGeometry::RingPiece(s, 1.0f, 0.0f, 9.0f);
    // The order is outer end, outer start, inner start, inner end. Angles grow to the left from
    // up, so the end at 9 degrees comes first to keep the outline clockwise. c1 is 1.25 * (-sin 9,
    // cos 9), the radius plus wallThickness, which therefore acts as half the wall's width.
    ExpectOutline(piece, {{{-0.1955431f, 1.2346104f}, {0, 1.25f}, {0, 0.75f}, {-0.1173258f, 0.7407663f}}});
    ExpectFacesPointOutward(piece);
    // layer 0 between radius 1 (inner) and 3.5 (outer), radial wall at 0 degrees: radii 0.75 .. 3.75
    const WallCorners wall = CircleMazeGeometry::StraightWall(s, 0.0f, 3.5f, 1.0f);
    // The outer radius is passed before the inner one. Each end runs 0.25 past its ring's centre
    // line, so the wall crosses the full width of both rings and leaves no gap at the joint.
    ExpectOutline(wall, {{{-0.25f, 0.75f}, {-0.25f, 3.75f}, {0.25f, 3.75f}, {0.25f, 0.75f}}});
    ExpectFacesPointOutward(wall);
    // a radial wall elsewhere still points outward
    ExpectFacesPointOutward(CircleMazeGeometry::StraightWall(s, 210.0f, 6.0f, 3.5f));
    ExpectFacesPointOutward(CircleMazeGeometry::RingPiece(s, 6.0f, 300.0f, 309.0f));
}

// ---- square ----------------------------------------------------------------------------------

TEST(SquareMazeGeometryTest, WallsOfTheExampleMaze) {
    const MazeSettings s;  // squareLevelSize 5, M = 2, O = 3: n = 8, c = 1.25
    // Eight cells across a width of 10 give 1.25. Grid x counts rightwards from -5, but grid y
    // counts downwards from +5, so row 8 is the bottom border.
    const float c = 1.25f;
    ExpectNear(SquareMazeGeometry::GridPoint(5.0f, c, 0, 0), {-5, 5}, "(0,0)");
    ExpectNear(SquareMazeGeometry::GridPoint(5.0f, c, 0, 1), {-5, 3.75f}, "(0,1)");
    // horizontal wall (0, 8) on the bottom border
    ExpectNear(SquareMazeGeometry::GridPoint(5.0f, c, 0, 8), {-5, -5}, "(0,8)");
    ExpectNear(SquareMazeGeometry::GridPoint(5.0f, c, 1, 8), {-3.75f, -5}, "(1,8)");
    // the middle room spans -1.25 .. 1.25
    ExpectNear(SquareMazeGeometry::GridPoint(5.0f, c, 3, 3), {-1.25f, 1.25f}, "(3,3)");
    // The room starts at grid line O = 3 and ends at O + M = 5, and -5 + 5 * 1.25 = 1.25.
    ExpectNear(SquareMazeGeometry::GridPoint(5.0f, c, 5, 5), {1.25f, -1.25f}, "(5,5)");

    // The upper end is passed first. The wall grows by 0.25 sideways and past both ends, so walls
    // meeting at a grid point both cover the square around it and the corner has no notch.
    const WallCorners vert = SquareMazeGeometry::VertWall(s, {-5, 5}, {-5, 3.75f});
    ExpectOutline(vert, {{{-5.25f, 5.25f}, {-4.75f, 5.25f}, {-4.75f, 3.5f}, {-5.25f, 3.5f}}});
    ExpectFacesPointOutward(vert);
    const WallCorners hor = SquareMazeGeometry::HorWall(s, {-5, -5}, {-3.75f, -5});
    ExpectOutline(hor, {{{-5.25f, -4.75f}, {-3.5f, -4.75f}, {-3.5f, -5.25f}, {-5.25f, -5.25f}}});
    ExpectFacesPointOutward(hor);
    // This is 5 * sqrt(2), the distance from the centre to a corner of the square.
    EXPECT_NEAR(SquareMazeGeometry::TriggerHalfExtent(s), 7.0710678f, kTol);
}

using WallSet = std::set<std::tuple<char, int, int>>;

// Asks the two predicates about each wall of an n by n grid and collects those they suppress. The
// letter keeps vertical and horizontal walls with equal indices apart.
WallSet SuppressedSquareWalls(int m, int o) {
    WallSet out;
    const int n = m + 2 * o;
    for (int x = 0; x <= n; ++x) {
        for (int y = 0; y <= n; ++y) {
            // There are n + 1 grid lines but only n wall segments along each, hence the separate
            // bounds: a vertical wall runs from y to y + 1, so none starts at y = n.
            if (y < n && SquareMazeGeometry::VertWallInsideRoom(x, y, m, o)) out.insert({'v', x, y});
            if (x < n && SquareMazeGeometry::HorWallInsideRoom(x, y, m, o)) out.insert({'h', x, y});
        }
    }
    return out;
}

TEST(SquareMazeGeometryTest, OnlyWallsInsideTheMiddleRoomAreSuppressed) {
    EXPECT_EQ(SuppressedSquareWalls(2, 3), (WallSet{{'v', 4, 3}, {'v', 4, 4}, {'h', 3, 4}, {'h', 4, 4}}));
    EXPECT_TRUE(SuppressedSquareWalls(1, 3).empty());
    EXPECT_TRUE(SuppressedSquareWalls(0, 3).empty());
    EXPECT_EQ(SuppressedSquareWalls(3, 0).size(), 12u);  // a 3 x 3 room: 2 inner lines of 3 in each direction
}

// ---- triangle --------------------------------------------------------------------------------

TEST(TriangleMazeGeometryTest, FrameOfTheExampleMaze) {
    const TriangleMazeGeometry::Frame f = TriangleMazeGeometry::MakeFrame(5.0f);
    // h is half the height of a triangle with side 10, so the triangle spans -h to +h in y. lDir
    // climbs the left side and rDir the right one.
    EXPECT_NEAR(f.h, 4.3301268f, kTol);
    ExpectNear(f.lDir, {0.5f, 0.8660254f}, "lDir");
    ExpectNear(f.rDir, {-0.5f, 0.8660254f}, "rDir");
    const Vec3 offset = TriangleMazeGeometry::ContainerOffset(f);
    EXPECT_NEAR(offset.x, 0.0f, kTol);
    // This is h / 3, the distance by which the triangle's centroid lies below the middle of its
    // height.
    EXPECT_NEAR(offset.y, 1.4433756f, kTol);
    EXPECT_NEAR(offset.z, 0.0f, kTol);
    // The distance from the centroid to a corner, 10 / sqrt(3).
    EXPECT_NEAR(TriangleMazeGeometry::TriggerHalfExtent(f), 5.7735023f, kTol);
}

TEST(TriangleMazeGeometryTest, CellsAndWallsOfTheExampleMaze) {
    const MazeSettings s;  // I = 3, O = 1: T = 6, w = 1.6666666, v = 1.4433756
    const TriangleMazeGeometry::Frame f = TriangleMazeGeometry::MakeFrame(5.0f);
    const auto base = TriangleMazeGeometry::MakeCell(f, 6, 0, 0, s.wallThickness);
    ExpectNear(base.p1, {-5.0f, -4.3301268f}, "P1");
    ExpectNear(base.p2, {-3.3333334f, -4.3301268f}, "P2");
    ExpectNear(base.apex, {-4.1666667f, -2.8867512f}, "apex");

    const WallCorners left = TriangleMazeGeometry::LeftWall(s, base.p1, base.apex, f.lDir, f.rDir);
    // The foot is P1 moved back 0.25 along lDir, then 0.25 to either side in x. The top is cut
    // parallel to rDir, so its tip lies 0.4330127 above the apex.
    ExpectOutline(left, {{{-5.375f, -4.5466331f}, {-4.1666667f, -2.4537385f}, {-3.9166667f, -2.8867512f},
                          {-4.875f, -4.5466331f}}});
    const WallCorners right = TriangleMazeGeometry::RightWall(s, base.p2, base.apex, f.lDir, f.rDir);
    // The mirror image of the left wall. Its c3 is the left wall's c2, so the two meet in one
    // sharp tip.
    ExpectOutline(right, {{{-3.4583334f, -4.5466331f}, {-4.4166667f, -2.8867512f}, {-4.1666667f, -2.4537385f},
                           {-2.9583334f, -4.5466331f}}});
    const WallCorners bottom = TriangleMazeGeometry::BottomWall(s, base.p1, base.p2, f.lDir, f.rDir);
    // The slanted ends continue the outer faces of the side walls: c4 here is the left wall's c1,
    // and c3 is the right wall's c4.
    ExpectOutline(bottom, {{{-5.125f, -4.1136204f}, {-3.2083334f, -4.1136204f}, {-2.9583334f, -4.5466331f},
                            {-5.375f, -4.5466331f}}});
    for (const WallCorners* w : {&left, &right, &bottom}) ExpectFacesPointOutward(*w);

    // above the base row P1 and P2 are lifted along the cell's own sides
    const auto lifted = TriangleMazeGeometry::MakeCell(f, 6, 1, 0, s.wallThickness);
    // The unlifted P1 is (-4.1666667, -2.8867512), and 0.25 * lDir is added to it. The apex is not
    // lifted.
    ExpectNear(lifted.p1, {-4.0416667f, -2.6702448f}, "lifted P1");
    ExpectNear(lifted.p2, {-2.625f, -2.6702448f}, "lifted P2");
    ExpectNear(lifted.apex, {-3.3333334f, -1.4433756f}, "lifted apex");
    const WallCorners liftedLeft = TriangleMazeGeometry::LeftWall(s, lifted.p1, lifted.apex, f.lDir, f.rDir);
    // The lift cancels the 0.25 by which a wall's foot is moved back. Without it the foot would
    // reach 0.2165 below the grid line, into the row beneath.
    ExpectNear(Vec2(liftedLeft[0]), {-4.4166667f, -2.8867512f}, "c1 on the grid line");
    ExpectNear(Vec2(liftedLeft[3]), {-3.9166667f, -2.8867512f}, "c4 on the grid line");
    ExpectFacesPointOutward(TriangleMazeGeometry::BottomWall(s, lifted.p1, lifted.p2, f.lDir, f.rDir));
}

WallSet SuppressedTriangleWalls(int inner, int outer) {
    WallSet out;
    const int rows = inner + 3 * outer;
    for (int r = 0; r < rows; ++r) {
        // Row r has rows - r upright cells, and walls are stored with these only. The inverted
        // cells between them are bounded by their neighbours' walls.
        for (int i = 0; i < rows - r; ++i) {
            if (TriangleMazeGeometry::LeftWallInsideInner(rows, r, i, inner, outer)) out.insert({'l', r, i});
            if (TriangleMazeGeometry::RightWallInsideInner(rows, r, i, inner, outer)) out.insert({'r', r, i});
            if (TriangleMazeGeometry::BottomWallInsideInner(rows, r, i, inner, outer)) out.insert({'b', r, i});
        }
    }
    return out;
}

TEST(TriangleMazeGeometryTest, OnlyWallsInsideTheInnerTriangleAreSuppressed) {
    // The inner triangle holds cells 1 to 3 of row 1, 1 and 2 of row 2, and 1 of row 3. Their 18
    // walls less the 9 on its border leave these 9.
    EXPECT_EQ(SuppressedTriangleWalls(3, 1), (WallSet{{'r', 1, 1}, {'l', 1, 2}, {'r', 1, 2}, {'l', 1, 3}, {'r', 2, 1},
                                                      {'b', 2, 1}, {'l', 2, 2}, {'b', 2, 2}, {'b', 3, 1}}));
    EXPECT_TRUE(SuppressedTriangleWalls(1, 2).empty());
    // Three inner cells have 9 walls, 6 of them on the border.
    EXPECT_EQ(SuppressedTriangleWalls(2, 1).size(), 3u);
}

}  // namespace
