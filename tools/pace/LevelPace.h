#pragma once
// The measured pace of one level (one run of the pace tool) and its form as one line of JSON, the
// way runs made in parallel hand their figures to the table.

#include <optional>
#include <string>

#include "tools/pace/PaceWatcher.h"

namespace Quarrytone::Tumblewick {

struct LevelPace {
    int level = 0;          // level number, from 1
    int balls = 0;          // balls per level object asked for
    std::string plan;       // which ball counts the run belongs to: "new-game" or "ceiling"
    float frameTime = 0.0f; // seconds of game time per frame
    unsigned seed = 0;
    int exitCode = -1;      // the game's; 3 when a level object did not empty in the self-playing mode's time
    long errors = 0;        // lines logged at error level
    std::string firstError;
    WatchedLevel watched;

    // The level completed with no error, at the level and ball count asked for.
    bool Clean() const;
    double Turns() const;
    double SlowestLevelObjectSeconds() const;

    std::string ToJson() const;
    // nullopt with the reason in `error` for a line that is not such a record.
    static std::optional<LevelPace> FromJson(const std::string& text, std::string* error);
};

}  // namespace Quarrytone::Tumblewick
