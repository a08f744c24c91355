#pragma once
// One measured level: the real game, headless, in this process, resumed at the start of a level
// with a chosen ball count (through a save file, as a player who got there), played by the
// self-playing mode until that level completes, with a PaceWatcher timing it. The run is
// deterministic for a fixed seed, frame time and content.

#include <filesystem>

#include "tools/pace/LevelPace.h"

namespace Quarrytone::Tumblewick {

struct PaceRequest {
    int levelIndex = 0;              // from 0, in play order
    int balls = 15;                  // balls per level object
    float frameTime = 1.0f / 60.0f;  // seconds of game time per frame
    unsigned seed = 7;
    std::filesystem::path dataFolder;  // an empty folder of the caller's, for the save file
};

class PaceRun {
public:
    static LevelPace Run(const PaceRequest& request);
};

}  // namespace Quarrytone::Tumblewick
