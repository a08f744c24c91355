// The main loop's frame cap, driven by a fake clock: the active rate while things move, the idle
// rate after a stillness, no cap at 0, and a slow frame that is not made up for with a burst.

#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace {

using app::FramePacer;
using app::FramePacing;
using app::NextFrameStart;

constexpr FramePacing kPacing{.activeFramesPerSecond = 60.0, .idleFramesPerSecond = 30.0, .idleAfterSeconds = 3.0};

struct NextStartCase {
    const char* what;
    FramePacing pacing;
    double planned, now, lastMotion;
    double expected;
};

TEST(FramePacerTest, TheNextStartFollowsTheRateThatApplies) {
    const double active = 1.0 / 60.0, idle = 1.0 / 30.0;
    const NextStartCase cases[] = {
        {"moving: one active interval after the planned start", kPacing, 10.0, 10.004, 10.0, 10.0 + active},
        {"still for less than the wait", kPacing, 10.0, 10.004, 7.1, 10.0 + active},
        {"still for the whole wait", kPacing, 10.0, 10.004, 7.0, 10.0 + idle},
        {"a little late: the plan keeps its grid", kPacing, 10.0, 10.02, 10.0, 10.0 + active},
        {"more than an interval behind: start now", kPacing, 10.0, 10.05, 10.0, 10.05},
        {"no cap", {.activeFramesPerSecond = 0.0}, 10.0, 10.004, 10.0, 10.004},
        {"no idle cap", {.idleFramesPerSecond = 0.0}, 10.0, 10.004, 1.0, 10.004},
    };
    for (const NextStartCase& c : cases) {
        EXPECT_DOUBLE_EQ(NextFrameStart(c.pacing, c.planned, c.now, c.lastMotion), c.expected) << c.what;
    }
}

// Frames of `work` seconds each under a fake clock that advances by the work and by the waits
// the pacer asks for; returns the frames run in `seconds`.
int FramesIn(FramePacer& pacer, double& clock, double seconds, double work, bool moving) {
    const double end = clock + seconds;
    int frames = 0;
    while (clock < end) {
        clock += work;
        clock += pacer.AfterFrame(clock, moving);
        ++frames;
    }
    return frames;
}

TEST(FramePacerTest, AQuickLoopRunsAtTheActiveRateThenSlowsWhenStill) {
    double clock = 100.0;
    FramePacer pacer(kPacing, clock);
    EXPECT_NEAR(FramesIn(pacer, clock, 10.0, 0.002, true), 600, 1);
    EXPECT_FALSE(pacer.Idle(clock));
    // Still from now on: three more seconds at the active rate, then the idle one.
    EXPECT_NEAR(FramesIn(pacer, clock, 3.0, 0.002, false), 180, 1);
    EXPECT_TRUE(pacer.Idle(clock));
    EXPECT_NEAR(FramesIn(pacer, clock, 10.0, 0.002, false), 300, 1);
    // One frame of motion brings the active rate back at once.
    clock += 0.002;
    pacer.AfterFrame(clock, true);
    EXPECT_FALSE(pacer.Idle(clock));
    EXPECT_NEAR(FramesIn(pacer, clock, 1.0, 0.002, true), 60, 1);
}

TEST(FramePacerTest, ASlowLoopIsNeverHeldBackAndASlowFrameBringsNoBurst) {
    double clock = 0.0;
    FramePacer pacer(kPacing, clock);
    // Frames slower than the cap run back to back.
    EXPECT_EQ(FramesIn(pacer, clock, 1.0, 0.025, true), 40);
    // One long stall, then quick frames: the rate after it is the cap, not a catch-up burst.
    clock += 0.5;
    pacer.AfterFrame(clock, true);
    std::vector<double> waits;
    for (int i = 0; i < 5; ++i) {
        clock += 0.001;
        waits.push_back(pacer.AfterFrame(clock, true));
        clock += waits.back();
    }
    for (double wait : waits) EXPECT_NEAR(wait, 1.0 / 60.0 - 0.001, 1e-9);
}

}  // namespace
