#pragma once
// `stats` of the level tool: the figures of the whole level set, maze by maze and level by level
// (shape, walls and pieces, exits, the way out's length and the rooms it crosses, dead ends, the
// nearest maze of the same shape), as a table to read or as tab-separated values to plot.

#include <string>
#include <vector>

#include "tools/level/LevelChecker.h"

namespace Quarrytone::Tumblewick {

class LevelSetTable {
public:
    // One level of the set: its mazes' figures added up (the way out of a level is the ways out
    // of all its mazes, one after the other).
    struct Level {
        int number = 0;         // from 1
        int mazes = 0;
        int pieces = 0;
        int exits = 0;          // of all its mazes
        int fewestExits = 0;    // of its maze with the fewest
        float pathLength = 0.0f;
        int roomsCrossed = 0;
        int reachableRooms = 0;
        int deadEnds = 0;
        bool passed = true;     // every maze passes the check
    };

    // `reports` are CheckSet's: every level file of `config`'s list, in play order.
    static std::vector<Level> Levels(const ToolConfig& config, const std::vector<LevelReport>& reports);

    static std::string Text(const ToolConfig& config, const std::vector<LevelReport>& reports);
    // One line per level: number, mazes, pieces, exits, fewest exits, path length, rooms crossed,
    // dead ends, reachable rooms; a header line first.
    static std::string LevelsTsv(const ToolConfig& config, const std::vector<LevelReport>& reports);
};

}  // namespace Quarrytone::Tumblewick
