// A short soak: 20 levels of the real game, headless, playing by itself and saving on a simulated
// pause after every level. No error may be logged, the pools stay near the largest ball count,
// and the files written at the end describe the level that comes next.

#include <gtest/gtest.h>

#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/PreferenceStore.h"
#include "screens/PreferenceKeys.h"
#include "tests/hardening/SoakReport.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::Tumblewick::kLevelNumPreference;

TEST(SoakTest, TwentyLevelsPlayThroughWithoutErrorsAndSaveWhereTheyEnd) {
    testsupport::TempDir dir;
    const hardening::SoakReport report = hardening::RunSoak(20, dir.Path().string());
    std::printf("%s\n", report.Summary().c_str());
    ASSERT_EQ(report.exitCode, 0) << report.Summary();
    EXPECT_EQ(report.levelsCompleted, 20);
    EXPECT_EQ(report.errors, 0) << report.firstError;
    // A level object's balls all go back before the next set is placed, so the ball pool never
    // needs more than one set plus the balls still flying (at most one set).
    EXPECT_GT(report.ballPoolSize, 0);
    EXPECT_LE(report.ballPoolSize, 2 * report.maxBallsPerLevelObject);
    EXPECT_LE(report.labelPoolSize, 2 * report.maxBallsPerLevelObject);

    // Saved while the 20th popup showed (and again when the game ended): the next level, object 0.
    engine::DataFolder folder(dir.Path());
    const auto save = folder.Read("save.json");
    ASSERT_TRUE(save.has_value());
    const auto doc = engine::JsonDocument::Parse(*save);
    ASSERT_TRUE(doc.has_value()) << *save;
    ASSERT_GT(report.levelCount, 0);
    EXPECT_EQ(doc->Root()["game"]["activeLevelIndex"].AsInt(), 20 % report.levelCount) << *save;
    EXPECT_EQ(doc->Root()["game"]["activeLevelObjIndex"].AsInt(), 0) << *save;
    EXPECT_EQ(doc->Root()["game"]["numSpheresOut"].AsInt(), 0) << *save;
    engine::PreferenceStore prefs(folder);
    EXPECT_EQ(prefs.GetInt(kLevelNumPreference), 20);
}

}  // namespace
