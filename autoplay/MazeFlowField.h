#pragma once
// A distance field over one maze, for steering balls out of it. The maze's walls are given as
// convex outlines in the maze node's local x-y plane (any maze kind: the field knows nothing of
// ring, grid or triangle tables). They are rasterised into an occupancy grid and grown by the
// ball's radius, so a free cell is a place where a ball's centre fits. Cells outside the convex
// hull of all walls are "outside" (distance 0); every free cell gets the length of the shortest
// free path from it to the outside. A cell no free path reaches (in a wall's grown margin, where
// a ball resting against the wall may sit, or in a sealed pocket) reads as its nearest reached
// cell plus the way there, and the walk downhill leads out of it by that way first.
//
// Build once per maze (a few milliseconds for a maze of radius 7 at 0.05 units per cell); the
// queries allocate nothing and are cheap enough for every ball every frame.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace autoplay {

class MazeFlowField {
public:
    // Convex outline of one wall piece: any points whose convex hull is the piece's x-y footprint.
    using Outline = std::vector<engine::Vec2>;

    // Rasterises `outlines` at `cellSize` units per cell, walls grown by `clearance` (the ball's
    // radius, or a little less so that a corridor just wide enough stays open). False (and no
    // field) when there is nothing to build from: no outline with area, or a cell size <= 0.
    bool Build(std::span<const Outline> outlines, float clearance, float cellSize = 0.05f);
    bool Valid() const { return width_ > 0; }
    void Clear();

    int Width() const { return width_; }
    int Height() const { return height_; }
    float CellSize() const { return cell_; }
    // Cells whose centre is inside a grown wall.
    std::size_t BlockedCells() const { return blockedCount_; }
    // Free cells with no free path to the outside.
    std::size_t SealedCells() const { return sealedCount_; }

    // True for a point outside the walls' convex hull (or outside the grid).
    bool IsOutside(engine::Vec2 p) const;
    // Remaining distance in maze units from `p` to the outside along free cells; 0 outside.
    float Distance(engine::Vec2 p) const;
    // Follows the field downhill from `p` for about `lookAhead` units and returns where it ends (a
    // cell centre), or `p` itself when `p` is outside.
    engine::Vec2 Waypoint(engine::Vec2 p, float lookAhead) const;
    // Unit direction a ball at `p` should fall: toward its waypoint, or straight away from the
    // maze's centre (the origin) once it is outside.
    engine::Vec2 Direction(engine::Vec2 p, float lookAhead) const;

    // How much closer to the outside a ball at `p` gets by rolling `length` units along `dir` (a
    // unit vector), sliding along walls it meets; negative when the roll leads it further in.
    float Progress(engine::Vec2 p, engine::Vec2 dir, float length) const;

    // Convex hull of `points`, counter-clockwise, without collinear points (fewer than 3 points
    // when they have no area).
    static std::vector<engine::Vec2> ConvexHull(std::vector<engine::Vec2> points);
    // Distance from `p` to a counter-clockwise convex polygon; 0 inside.
    static float DistanceToConvex(std::span<const engine::Vec2> hull, engine::Vec2 p);

private:
    static constexpr std::uint32_t kStraight = 5;  // chamfer weights: a diagonal step costs 7/5
    static constexpr std::uint32_t kDiagonal = 7;

    int CellIndex(engine::Vec2 p) const;  // -1 outside the grid
    engine::Vec2 CellCentre(int index) const;

    int width_ = 0;
    int height_ = 0;
    float cell_ = 0.0f;
    engine::Vec2 origin_{0.0f};  // lower-left corner of cell 0
    std::vector<std::uint32_t> distance_;  // chamfer units; 0 outside
    std::vector<std::uint32_t> escape_;    // chamfer units to the nearest reached cell; 0 for reached cells
    std::vector<engine::Vec2> hull_;       // of all walls, counter-clockwise
    std::size_t blockedCount_ = 0;
    std::size_t sealedCount_ = 0;
};

}  // namespace autoplay
