/*
 * Places grid points and builds walls around the lines between them, with y falling as the row
 * number grows. The wall methods hand their outlines to WallPieceMesh::Extrude clockwise from the
 * top left, the order its faces depend on.
 */
#include "level/SquareMazeGeometry.h"

#include <cmath>

namespace Quarrytone::Tumblewick {

using engine::Vec2;

Vec2 SquareMazeGeometry::GridPoint(float halfSize, float cell, int x, int y) {
    // With halfSize 5 and cell 1, (0, 0) gives (-5, 5) and (10, 10) gives (5, -5).
    return {-halfSize + cell * static_cast<float>(x), halfSize - cell * static_cast<float>(y)};
}

float SquareMazeGeometry::Reach(const MazeSettings& settings) {
    return std::sqrt(2.0f) * (settings.squareLevelSize + settings.wallThickness);
}

WallCorners SquareMazeGeometry::VertWall(const MazeSettings& settings, Vec2 p1, Vec2 p2) {
    const float t = settings.wallThickness;
    return WallPieceMesh::Extrude(p1 + Vec2(-t, t), p1 + Vec2(t, t), p2 + Vec2(t, -t), p2 + Vec2(-t, -t), settings.wallLength);
}

WallCorners SquareMazeGeometry::HorWall(const MazeSettings& settings, Vec2 p1, Vec2 p2) {
    const float t = settings.wallThickness;
    return WallPieceMesh::Extrude(p1 + Vec2(-t, t), p2 + Vec2(t, t), p2 + Vec2(t, -t), p1 + Vec2(-t, -t), settings.wallLength);
}

bool SquareMazeGeometry::VertWallInsideRoom(int x, int y, int middleSize, int outerSize) {
    const int end = outerSize + middleSize;
    // The room's left border is line x = outerSize, so x is compared strictly while y includes its
    // first row. With outerSize 3 and middleSize 2, only x = 4 with y = 3 or 4 is inside.
    return x > outerSize && x < end && y >= outerSize && y < end;
}

bool SquareMazeGeometry::HorWallInsideRoom(int x, int y, int middleSize, int outerSize) {
    const int end = outerSize + middleSize;
    return y > outerSize && y < end && x >= outerSize && x < end;
}

float SquareMazeGeometry::TriggerHalfExtent(const MazeSettings& settings) {
    const float s = settings.squareLevelSize;
    return std::sqrt(s * (s + s));
}

}  // namespace Quarrytone::Tumblewick
