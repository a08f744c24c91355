#pragma once
// Corner math of triangle mazes: an equilateral triangle with a horizontal base, cut into T rows
// of upward-pointing cells (row r, counted from the base, holds T - r cells). Every cell owns its
// left, right and bottom wall. In the triangle's own frame the corners are BL = (-S, -h),
// BR = (S, -h) and Top = (0, h), with h = S x 0.8660254 and S half the base.

#include "level/MazeSettings.h"
#include "level/WallPieceMesh.h"

namespace Quarrytone::Tumblewick {

class TriangleMazeGeometry {
public:
    struct Frame {
        float h = 0.0f;       // half the height
        engine::Vec2 bl, br, top;
        engine::Vec2 lDir;    // unit vector from BL towards Top
        engine::Vec2 rDir;    // unit vector from BR towards Top
    };
    struct Cell {
        engine::Vec2 p1;      // bottom-left corner (lifted along lDir by t above the base row)
        engine::Vec2 p2;      // bottom-right corner (lifted along rDir by t above the base row)
        engine::Vec2 apex;
    };

    static Frame MakeFrame(float halfBase);
    // Cell (r, i) of a triangle of `rows` rows; t is the wall half-thickness.
    static Cell MakeCell(const Frame& frame, int rows, int r, int i, float t);

    // Position of the wall container in the maze node: puts the triangle's centroid on the origin.
    static engine::Vec3 ContainerOffset(const Frame& frame);
    // The farthest any wall of a triangle maze of these settings reaches from its axis (the
    // centroid): the outer corners of the border walls where they meet at the triangle's corners.
    static float Reach(const MazeSettings& settings);

    // Half-extent of the exit trigger shell: the distance from the centroid to each corner.
    static float TriggerHalfExtent(const Frame& frame) { return 4.0f * frame.h / 3.0f; }

    // Slanted walls from their lower end p1 to the apex p2; the bottom wall from P1 to P2.
    static WallCorners LeftWall(const MazeSettings& settings, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 lDir,
                                engine::Vec2 rDir);
    static WallCorners RightWall(const MazeSettings& settings, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 lDir,
                                 engine::Vec2 rDir);
    static WallCorners BottomWall(const MazeSettings& settings, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 lDir,
                                  engine::Vec2 rDir);

    // Walls inside the open inner triangle (side `innerSize`, inside a band `outerSize` wide),
    // which are never built.
    static bool LeftWallInsideInner(int rows, int r, int i, int innerSize, int outerSize);
    static bool RightWallInsideInner(int rows, int r, int i, int innerSize, int outerSize);
    static bool BottomWallInsideInner(int rows, int r, int i, int innerSize, int outerSize);
};

}  // namespace Quarrytone::Tumblewick
