// The exit pop's pitch through runs of exits: one step up for each exit close after the last, the
// bottom again after a pause.

#include <gtest/gtest.h>

#include <vector>

#include "game/ExitPopRun.h"

namespace {

using Quarrytone::Tumblewick::ExitPopRun;

TEST(ExitPopRunTest, QuickExitsClimbAndAPauseStartsAgainAtTheBottom) {
    ExitPopRun run;
    const double gap = ExitPopRun::kRunGapSeconds;
    const std::vector<std::pair<double, int>> exits = {
        {10.0, 0}, {10.1, 1}, {10.15, 2}, {10.15, 3},  // two in one frame climb too
        {10.15 + gap - 0.001, 4},                      // just inside the gap: still the run
        {10.15 + 2.0 * gap + 0.01, 0},                 // a pause just over the gap: the bottom again
        {20.0, 0}, {20.2, 1},
    };
    for (const auto& [time, step] : exits) EXPECT_EQ(run.Next(time), step) << "at " << time;
}

}  // namespace
