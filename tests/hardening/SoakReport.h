#pragma once
// A soak run: the real game, headless, playing by itself (--autoplay) through the application's
// own wiring, with figures taken whenever the auto-player reports a completed level.

#include <functional>
#include <string>

namespace hardening {

struct SoakReport {
    int exitCode = -1;
    long levelsCompleted = 0;
    long frames = 0;              // frames run when the last level completed
    long residentAtLevel20Kb = 0; // resident memory when level 20 completed (0 before that)
    long finalResidentKb = 0;     // resident memory when the last level completed
    long peakResidentKb = 0;      // the process's peak resident memory at the end
    // Copies in the game's three pools when the last level completed (they never shrink).
    long ballPoolSize = 0;
    long labelPoolSize = 0;
    long markerPoolSize = 0;
    long atlasPages = 0;    // pages of the UI atlas when the last level completed
    long cachedLabels = 0;  // labels with a kept raster then
    long maxBallsPerLevelObject = 0;  // the largest ball count the game reached
    long levelCount = 0;              // levels configured in the shipped content
    long errors = 0;                  // lines logged at error level during the run
    std::string firstError;

    std::string Summary() const;
};

// Plays `levels` levels with the shipped content and a fresh data folder `dataDir`, saving on a
// simulated pause after every level. `onLevel`, when given, sees the figures after every
// completed level (a long run reports as it goes).
SoakReport RunSoak(long levels, const std::string& dataDir,
                   const std::function<void(const SoakReport&)>& onLevel = {});

}  // namespace hardening
