#pragma once
// Corner math of square mazes: an n x n grid of cells spanning x and y from -S to +S, with an open
// middle room of M x M cells inside a band O cells wide. Column x counts from the left border,
// row y from the top; vertical grid line x lies at -S + c x, horizontal line y at S - c y.

#include "level/MazeSettings.h"
#include "level/WallPieceMesh.h"

namespace Quarrytone::Tumblewick {

class SquareMazeGeometry {
public:
    // The grid point where vertical line x meets horizontal line y, for cells of side `cell`.
    static engine::Vec2 GridPoint(float halfSize, float cell, int x, int y);

    // A vertical wall from its top end p1 to its bottom end p2: 2t thick, extended by t at both ends.
    static WallCorners VertWall(const MazeSettings& settings, engine::Vec2 p1, engine::Vec2 p2);
    // A horizontal wall from its left end p1 to its right end p2.
    static WallCorners HorWall(const MazeSettings& settings, engine::Vec2 p1, engine::Vec2 p2);

    // Walls strictly inside the middle room (cells O <= x, y < O + M), which are never built.
    static bool VertWallInsideRoom(int x, int y, int middleSize, int outerSize);
    static bool HorWallInsideRoom(int x, int y, int middleSize, int outerSize);

    // The farthest any wall of a square maze reaches from its axis: the outer corner of a border
    // wall, extended by the half-thickness both ways, at (S + t, S + t).
    static float Reach(const MazeSettings& settings);

    // Half-extent of the exit trigger shell: the grid's half-diagonal.
    static float TriggerHalfExtent(const MazeSettings& settings);
};

}  // namespace Quarrytone::Tumblewick
