/*
 * Turns angles and radii into wall cross-sections in the maze plane and has WallPieceMesh extrude
 * them by wallLength. Both wall kinds take their directions from Direction and widen by
 * wallThickness to either side of their line, so a wall is twice that thick.
 */
#include "level/CircleMazeGeometry.h"

#include <cmath>

namespace Quarrytone::Tumblewick {

using engine::Vec2;

Vec2 CircleMazeGeometry::Direction(float degrees) {
    const float radians = glm::radians(degrees);
    return {-std::sin(radians), std::cos(radians)};
}

float CircleMazeGeometry::RingRadius(const MazeSettings& settings, int numInnerRings, int ring) {
    // With sizes 5 and 1 and 3 inner rings the step is 1: ring 0 has radius 1, ring 4 radius 5.
    const float step = (settings.circleLevelSize - settings.circleInnerSize) / static_cast<float>(numInnerRings + 1);
    return step * static_cast<float>(ring) + settings.circleInnerSize;
}

float CircleMazeGeometry::Reach(const MazeSettings& settings) {
    const float t = settings.wallThickness;
    // The wall's end lies t past the ring's line and its corners t to either side, hence the right
    // triangle.
    const float outer = settings.circleLevelSize + t;
    return std::sqrt(outer * outer + t * t);
}

int CircleMazeGeometry::PiecesPerSection(float smoothness) {
    int count = 0;
    // A smoothness of 2.5 counts b = 1, 2 and 3, so it gives 3 pieces.
    for (float b = 1.0f; b < smoothness + 1.0f; b += 1.0f) ++count;
    return count;
}

WallCorners CircleMazeGeometry::RingPiece(const MazeSettings& settings, float distance, float angle0, float angle1) {
    const float t = settings.wallThickness;
    const Vec2 u1 = Direction(angle1);
    const Vec2 u0 = Direction(angle0);
    const Vec2 outer1 = u1 * (distance + t), inner1 = u1 * (distance - t);
    const Vec2 outer0 = u0 * (distance + t), inner0 = u0 * (distance - t);
    return WallPieceMesh::Extrude(outer1, outer0, inner0, inner1, settings.wallLength);
}

WallCorners CircleMazeGeometry::StraightWall(const MazeSettings& settings, float angle, float outerDistance,
                                             float innerDistance) {
    const float t = settings.wallThickness;
    const Vec2 e = Direction(angle);
    const Vec2 n = Direction(angle + 90.0f);
    const Vec2 outerEnd = e * (outerDistance + t);
    const Vec2 innerEnd = e * (innerDistance - t);
    return WallPieceMesh::Extrude(innerEnd + n * t, outerEnd + n * t, outerEnd - n * t, innerEnd - n * t, settings.wallLength);
}

}  // namespace Quarrytone::Tumblewick
