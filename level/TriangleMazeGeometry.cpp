/*
 * Derives a frame from the half base, cells from the frame, and wall outlines from a cell's
 * corners and the two slanted directions. Cells and walls stay in the frame's own space;
 * ContainerOffset gives the shift that centres them, which Reach applies before measuring.
 */
#include "level/TriangleMazeGeometry.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Quarrytone::Tumblewick {

using engine::Vec2;
using engine::Vec3;

TriangleMazeGeometry::Frame TriangleMazeGeometry::MakeFrame(float halfBase) {
    Frame f;
    // The factor is half the square root of 3. A side of 2 x halfBase has height 2h, so halfBase 5
    // gives h = 4.33 and corners at y = -4.33 and 4.33.
    f.h = halfBase * 0.8660254f;
    f.bl = {-halfBase, -f.h};
    f.br = {halfBase, -f.h};
    f.top = {0.0f, f.h};
    f.lDir = glm::normalize(f.top - f.bl);
    f.rDir = glm::normalize(f.top - f.br);
    return f;
}

TriangleMazeGeometry::Cell TriangleMazeGeometry::MakeCell(const Frame& frame, int rows, int r, int i, float t) {
    const float w = 2.0f * frame.br.x / static_cast<float>(rows);
    const float v = 2.0f * frame.h / static_cast<float>(rows);
    const float rf = static_cast<float>(r);
    const float k = static_cast<float>(r + i);
    // This shift and the r inside k together start each row half a cell further right: for r = 1,
    // i = 0 the corner lies at -w/2 + w = w/2 from the base's left end.
    const Vec2 origin = frame.bl + Vec2(-rf * w * 0.5f, 0.0f);
    Cell cell;
    cell.p1 = origin + Vec2(w * k, v * rf);
    cell.p2 = origin + Vec2(w * (k + 1.0f), v * rf);
    cell.apex = origin + Vec2(w * 0.5f + w * k, v * (rf + 1.0f));
    // The lift puts the lower face of a bottom wall on the row line, because BottomWall goes back
    // by t along the same directions. The apex is not lifted.
    if (r >= 1) {
        cell.p1 += frame.lDir * t;
        cell.p2 += frame.rDir * t;
    }
    return cell;
}

float TriangleMazeGeometry::Reach(const MazeSettings& settings) {
    // A maze of one cell has the same border corners as any other: the walls at each corner of
    // the triangle have the same directions, ends and thickness whatever the number of rows.
    const Frame frame = MakeFrame(settings.triangleLevelSize);
    const Cell cell = MakeCell(frame, 1, 0, 0, settings.wallThickness);
    const Vec3 offset = ContainerOffset(frame);
    float reach = 0.0f;
    for (const WallCorners& wall : {LeftWall(settings, cell.p1, cell.apex, frame.lDir, frame.rDir),
                                    RightWall(settings, cell.p2, cell.apex, frame.lDir, frame.rDir),
                                    BottomWall(settings, cell.p1, cell.p2, frame.lDir, frame.rDir)}) {
        // Distance is measured in x and y only, after the shift to the centroid. With half base 5
        // and t = 0.25 the result is about 6.21.
        for (const Vec3& corner : wall) reach = std::max(reach, glm::length(Vec2(corner + offset)));
    }
    return reach;
}

Vec3 TriangleMazeGeometry::ContainerOffset(const Frame& frame) {
    // The centroid lies a third of the height 2h above the base, at y = -h/3, so the container
    // moves up by h/3.
    return {frame.top.x, -(frame.top.y - 4.0f * frame.h / 3.0f), 0.0f};
}

WallCorners TriangleMazeGeometry::LeftWall(const MazeSettings& settings, Vec2 p1, Vec2 p2, Vec2 lDir, Vec2 rDir) {
    const float t = settings.wallThickness;
    const Vec2 a = p1 - lDir * t, b = p2 + lDir * t;
    // The lower end is cut horizontally and the upper end along rDir. Both cuts are 2t long and
    // meet the wall at 60 degrees, which keeps its sides parallel, about 1.73t apart.
    return WallPieceMesh::Extrude(a - Vec2(t, 0.0f), b + rDir * t, b - rDir * t, a + Vec2(t, 0.0f), settings.wallLength);
}

WallCorners TriangleMazeGeometry::RightWall(const MazeSettings& settings, Vec2 p1, Vec2 p2, Vec2 lDir, Vec2 rDir) {
    const float t = settings.wallThickness;
    const Vec2 a = p1 - rDir * t, b = p2 + rDir * t;
    return WallPieceMesh::Extrude(a - Vec2(t, 0.0f), b - lDir * t, b + lDir * t, a + Vec2(t, 0.0f), settings.wallLength);
}

WallCorners TriangleMazeGeometry::BottomWall(const MazeSettings& settings, Vec2 p1, Vec2 p2, Vec2 lDir, Vec2 rDir) {
    const float t = settings.wallThickness;
    const Vec2 a(p1.x - t, p1.y), b(p2.x + t, p2.y);
    // The ends slant along the neighbouring walls, so the upper edge is p1 to p2 plus t long and
    // the lower one plus 3t.
    return WallPieceMesh::Extrude(a + lDir * t, b + rDir * t, b - rDir * t, a - lDir * t, settings.wallLength);
}

bool TriangleMazeGeometry::LeftWallInsideInner(int rows, int r, int i, int innerSize, int outerSize) {
    // Row r has rows - r cells, so k is the first cell of the right-hand band. For rows 7,
    // innerSize 4, outerSize 1 and r = 1, k is 5 and left walls 2 to 4 are inside; wall 1 is the
    // room's border.
    const int k = rows - r - outerSize;
    return r >= outerSize && r < outerSize + innerSize && i > outerSize && i < k;
}

bool TriangleMazeGeometry::RightWallInsideInner(int rows, int r, int i, int innerSize, int outerSize) {
    const int k = rows - r - outerSize;
    // The last inner cell, k - 1, keeps its right wall as the room's border.
    return r >= outerSize && r < outerSize + innerSize && i >= outerSize && i < k - 1;
}

bool TriangleMazeGeometry::BottomWallInsideInner(int rows, int r, int i, int innerSize, int outerSize) {
    const int k = rows - r - outerSize;
    // Row outerSize is left out because its bottom walls border the room.
    return r > outerSize && r < outerSize + innerSize && i >= outerSize && i < k;
}

}  // namespace Quarrytone::Tumblewick
