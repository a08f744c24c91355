#pragma once
// How alike two mazes of one shape are: the fewest walls in which one differs from the other
// turned or mirrored by any symmetry of the grid (circle: turns by whole sections, and mirror
// images; square: quarter turns and mirror images; triangle: turns by a third and mirror images).
// A maze that is another one turned round plays the same, so it counts as a repeat.

#include <vector>

#include "tools/level/MazeModel.h"

namespace Quarrytone::Tumblewick {

class MazeSimilarity {
public:
    // For each symmetry of the maze's grid (the identity first): the wall each wall is moved to,
    // by index into Walls(). Only symmetries that move every wall onto a wall of the grid and
    // keep the open middle room in place are listed.
    using Permutation = std::vector<int>;
    static std::vector<Permutation> Symmetries(const MazeModel& maze);

    // Walls that can be built (not inside the middle room) and are built in exactly one of the
    // two mazes, for the best of the symmetries (from Symmetries of either maze: both have the
    // same shape). Mazes of different shapes are not comparable: -1.
    static int DifferingWalls(const MazeModel& a, const MazeModel& b, const std::vector<Permutation>& symmetries);

    // Walls the maze builds (not left out, not inside the middle room).
    static int BuiltWalls(const MazeModel& maze);

    // Share of differing walls below which two mazes count as one maze repeated.
    static constexpr double kRepeatShare = 0.10;
    // Differing walls as a share of the walls the two mazes build on average.
    static double DifferingShare(int differing, int builtA, int builtB);
};

}  // namespace Quarrytone::Tumblewick
