/*
 * Works out how long the main loop waits after each frame, from planned start times rather than
 * measured ones.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace app {

bool IsIdle(const FramePacing& pacing, double now, double lastMotion) {
    return now - lastMotion >= pacing.idleAfterSeconds;
}

double NextFrameStart(const FramePacing& pacing, double plannedStart, double now, double lastMotion) {
    const double rate = IsIdle(pacing, now, lastMotion) ? pacing.idleFramesPerSecond : pacing.activeFramesPerSecond;
    if (rate <= 0.0) return now;
    const double interval = 1.0 / rate;
    const double next = plannedStart + interval;
    // At 60 frames a second, planned 0 ms: now 25 ms keeps 16.7 ms, now 50 ms restarts from 50.
    return next < now - interval ? now : next;
}

double FramePacer::AfterFrame(double now, bool moved) {
    if (moved) lastMotion_ = now;
    planned_ = NextFrameStart(pacing_, planned_, now, lastMotion_);
    return std::max(0.0, planned_ - now);
}

}  // namespace app
