// The pace tool's records and summary: a run's figures survive their JSON line, and the summary
// finds the longest level, the median and the slowest level object, and says whether the set
// keeps its pace (an unfinished or faulty run never does).

#include <gtest/gtest.h>

#include "tools/pace/LevelPace.h"
#include "tools/pace/PaceTable.h"

namespace {

using Quarrytone::Tumblewick::LevelPace;
using Quarrytone::Tumblewick::PaceTable;

LevelPace Timed(int level, std::vector<double> objectSeconds) {
    LevelPace pace;
    pace.level = level;
    pace.balls = 30;
    pace.plan = "new-game";
    pace.frameTime = 1.0f / 60.0f;
    pace.seed = 7;
    pace.exitCode = 0;
    pace.errors = 0;
    pace.watched.started = true;
    pace.watched.completed = true;
    pace.watched.levelIndex = level - 1;
    pace.watched.balls = 30;
    for (double s : objectSeconds) {
        pace.watched.levelObjects.push_back({s, s / 4.0});
        pace.watched.seconds += s;
    }
    return pace;
}

TEST(PaceTableTest, ARunSurvivesItsJsonLine) {
    LevelPace run = Timed(12, {20.5, 41.25});
    run.firstError = "a \"quoted\" error";
    run.errors = 2;
    std::string error;
    const std::optional<LevelPace> back = LevelPace::FromJson(run.ToJson(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->level, 12);
    EXPECT_EQ(back->plan, "new-game");
    EXPECT_EQ(back->errors, 2);
    EXPECT_EQ(back->firstError, run.firstError);
    ASSERT_EQ(back->watched.levelObjects.size(), 2u);
    EXPECT_DOUBLE_EQ(back->watched.levelObjects[1].seconds, 41.25);
    EXPECT_DOUBLE_EQ(back->Turns(), run.Turns());
    EXPECT_FALSE(back->Clean());  // errors were logged

    EXPECT_FALSE(LevelPace::FromJson("{\"level\": 3}", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(LevelPace::FromJson("not json", &error));
}

TEST(PaceTableTest, SummaryFindsTheLongestTheMedianAndTheSlowestLevelObject) {
    const std::vector<LevelPace> runs = {Timed(1, {10}), Timed(2, {30, 50}), Timed(3, {100, 20}), Timed(4, {40})};
    const PaceTable::Summary summary = PaceTable::Summarise(runs);
    EXPECT_EQ(summary.levels, 4);
    EXPECT_EQ(summary.clean, 4);
    EXPECT_DOUBLE_EQ(summary.longestSeconds, 120.0);
    EXPECT_EQ(summary.longestLevel, 3);
    EXPECT_DOUBLE_EQ(summary.medianSeconds, 60.0);  // mean of 40 and 80
    EXPECT_DOUBLE_EQ(summary.slowestLevelObjectSeconds, 100.0);
    EXPECT_EQ(summary.slowestLevel, 3);
    EXPECT_EQ(summary.slowestLevelObject, 1);
    EXPECT_DOUBLE_EQ(summary.totalSeconds, 250.0);
    EXPECT_TRUE(summary.BoundsHold());
}

TEST(PaceTableTest, BoundsFailOnASlowMazeASlowMedianOrAnUnfinishedRun) {
    EXPECT_FALSE(PaceTable::Summarise({Timed(1, {121})}).BoundsHold());                   // one maze too slow
    EXPECT_FALSE(PaceTable::Summarise({Timed(1, {100, 90}), Timed(2, {10})}).BoundsHold());  // a level too long
    EXPECT_FALSE(PaceTable::Summarise({Timed(1, {95}), Timed(2, {95}), Timed(3, {5})}).BoundsHold());  // median 95
    LevelPace stuck = Timed(2, {30});
    stuck.exitCode = 3;
    stuck.watched.completed = false;
    EXPECT_FALSE(PaceTable::Summarise({Timed(1, {30}), stuck}).BoundsHold());
    LevelPace elsewhere = Timed(2, {30});
    elsewhere.watched.levelIndex = 0;  // the game did not resume where it was asked to
    EXPECT_FALSE(PaceTable::Summarise({elsewhere}).BoundsHold());
    EXPECT_FALSE(PaceTable::Summarise({}).BoundsHold());
}

}  // namespace
