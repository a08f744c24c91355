#pragma once
// Corner math of circle mazes: concentric rings cut into sections and drawn as chains of straight
// pieces, and radial walls between neighbouring rings. Angles are in degrees measured from +y,
// growing counter-clockwise seen looking along +z (x right, y up).

#include "level/MazeSettings.h"
#include "level/WallPieceMesh.h"

namespace Quarrytone::Tumblewick {

class CircleMazeGeometry {
public:
    // The unit vector (-sin a, cos a): 0 points along +y, 90 along -x.
    static engine::Vec2 Direction(float degrees);

    // Radius of ring `ring` (0 .. numInnerRings + 1) of a maze with `numInnerRings` inner rings.
    static float RingRadius(const MazeSettings& settings, int numInnerRings, int ring);

    // Pieces per ring section for a smoothness s: one per whole number b with 1 <= b < s + 1.
    static int PiecesPerSection(float smoothness);

    // The ring piece of radius `distance` spanning the angles angle0 .. angle1 (a flat chord).
    static WallCorners RingPiece(const MazeSettings& settings, float distance, float angle0, float angle1);

    // The radial wall at `angle` from the inner face of the ring of radius innerDistance to the
    // outer face of the ring of radius outerDistance.
    static WallCorners StraightWall(const MazeSettings& settings, float angle, float outerDistance, float innerDistance);

    // The farthest any wall of a circle maze reaches from its axis, in the maze node's units: the
    // outer corners of a radial wall meeting the outermost ring. Whichever way the maze is
    // turned, it lies within this radius.
    static float Reach(const MazeSettings& settings);

    // Half-extent of the exit trigger shell around a circle maze.
    static float TriggerHalfExtent(const MazeSettings& settings) { return settings.circleLevelSize + 1.0f; }
};

}  // namespace Quarrytone::Tumblewick
