#pragma once
// Splits a set of boxes into cells of nearby boxes, at most a given number to a cell: the static
// colliders under one parent become one Bullet object per cell, so a ball's contact test walks
// only the pieces of the few cells whose bounds it overlaps instead of every piece of the maze.
// A pure function of the boxes and their order (no pointers, no hashing): the same scene always
// gives the same cells in the same order, which keeps the simulation repeatable.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct CellBounds {
    Vec3 lo{0.0f};
    Vec3 hi{0.0f};
};

struct CellPartition {
    std::vector<int> cellOf;  // each box's cell, 0 .. cells - 1
    int cells = 0;
};

// Boxes much larger than the typical one (edge plates under a maze) would stretch any cell they
// joined over its neighbours; each is a cell of its own. "Much larger": the longest side above
// this many times the median box's longest side.
inline constexpr float kWideBoxFactor = 4.0f;

// Fills `out` with the cell of each box. maxPerCell <= 0, or no more boxes than that, gives one
// cell for all of them. Otherwise the boxes of typical size are split in halves by their centres
// along the longest side of the centres' extent, again and again, until no half holds more than
// maxPerCell (each cell then holds between about half and all of maxPerCell); the wide boxes
// follow, one cell each, in their order. Cells are numbered in that order.
// `scratch` is working space, kept by the caller to spare allocations.
void PartitionIntoCells(const std::vector<CellBounds>& boxes, int maxPerCell, CellPartition& out,
                        std::vector<std::size_t>& scratch);

}  // namespace engine
