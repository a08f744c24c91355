#pragma once
// The frame rate of the main loop while the clock drives it: at most `activeFramesPerSecond`
// while anything moves, and `idleFramesPerSecond` once nothing has moved for `idleAfterSeconds`
// (what counts as motion is the engine's: Engine::MovedLastFrame). A display's vsync may hold
// frames back further; the cap is for windows without one (a virtual display, some drivers) and
// for screens faster than the game needs. The decision is a pure function of times in seconds on
// one clock, so a test drives it with a fake one.

namespace app {

struct FramePacing {
    double activeFramesPerSecond = 60.0;  // 0: no cap
    double idleFramesPerSecond = 30.0;    // 0: no cap when still either
    double idleAfterSeconds = 3.0;        // stillness before the idle rate applies
};

// When the next frame should start: one interval (of the rate that applies at `now`) after the
// last frame's planned start, or `now` when the loop has fallen more than an interval behind, so
// a slow frame is not made up for by a burst of quick ones. `now` itself when there is no cap.
double NextFrameStart(const FramePacing& pacing, double plannedStart, double now, double lastMotion);

// Whether the idle rate applies at `now`.
bool IsIdle(const FramePacing& pacing, double now, double lastMotion);

// The loop's pacing state: call AfterFrame once per frame with the clock's time.
class FramePacer {
public:
    FramePacer(const FramePacing& pacing, double now) : pacing_(pacing), planned_(now), lastMotion_(now) {}

    // A frame ended at `now`, with motion or without; returns the seconds to wait before the next
    // one starts (0: at once).
    double AfterFrame(double now, bool moved);
    bool Idle(double now) const { return IsIdle(pacing_, now, lastMotion_); }

private:
    FramePacing pacing_;
    double planned_;     // when the frame that just ran was planned to start
    double lastMotion_;  // when something last moved
};

}  // namespace app
