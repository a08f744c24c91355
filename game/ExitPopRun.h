#pragma once
// The pitch of the exit pop through a run of exits: each ball that leaves within kRunGapSeconds
// of the one before plays one step higher than it, so a quick run of exits climbs a scale; a
// pause starts the next run at the bottom again. Steps count from 0 (the clip as recorded); the
// sound manager holds each step's clip and keeps the last one past the top.

#include <limits>

namespace Quarrytone::Tumblewick {

class ExitPopRun {
public:
    static constexpr double kRunGapSeconds = 0.4;

    // The step of an exit at `now` (seconds of frame time, never decreasing).
    int Next(double now);

private:
    double last_ = -std::numeric_limits<double>::infinity();
    int step_ = -1;
};

}  // namespace Quarrytone::Tumblewick
