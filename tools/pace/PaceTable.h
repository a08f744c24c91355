#pragma once
// The pace tool's report: per level its shape as the level tool sees it (level objects, wall
// pieces, exits, path figures) beside its measured pace (balls, seconds of game time, the slowest
// level object, full turns), with a summary against the pace the level set keeps: every level
// within 180 s of game time, the median level within 90 s, every level object within 120 s.

#include <string>
#include <vector>

#include "tools/level/ToolConfig.h"
#include "tools/pace/LevelPace.h"

namespace Quarrytone::Tumblewick {

class PaceTable {
public:
    static constexpr double kLevelBoundSeconds = 180.0;
    static constexpr double kMedianBoundSeconds = 90.0;
    static constexpr double kLevelObjectBoundSeconds = 120.0;

    struct Summary {
        int levels = 0;
        int clean = 0;                // runs that completed without error
        double longestSeconds = 0.0;
        int longestLevel = 0;
        double medianSeconds = 0.0;
        double slowestLevelObjectSeconds = 0.0;
        int slowestLevel = 0;
        int slowestLevelObject = 0;   // from 1
        double totalSeconds = 0.0;
        double totalTurns = 0.0;

        bool BoundsHold() const {
            return clean == levels && levels > 0 && longestSeconds <= kLevelBoundSeconds &&
                   medianSeconds <= kMedianBoundSeconds && slowestLevelObjectSeconds <= kLevelObjectBoundSeconds;
        }
    };

    static Summary Summarise(const std::vector<LevelPace>& runs);

    // The Markdown document: one section per plan of ball counts ("new-game", then "ceiling", then
    // any other), rows in level order. `command` is how the figures were made, for the reader to
    // repeat them.
    static std::string Markdown(const ToolConfig& config, std::vector<LevelPace> runs, const std::string& command);
};

}  // namespace Quarrytone::Tumblewick
