// The check of one level file: malformed files, mazes without a way out or without room for the
// balls, and a file that passes; the printed report names the file and the verdict.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"
#include "tools/level/LevelChecker.h"

namespace {

using Quarrytone::Tumblewick::LevelChecker;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::LevelReport;
using Quarrytone::Tumblewick::ToolConfig;

ToolConfig Config() {
    ToolConfig config;
    config.tuning.maze.circleInnerSize = 2.0f;
    return config;
}

TEST(LevelCheckerTest, VerdictsForEachKindOfFault) {
    struct Case {
        const char* what;
        const char* json;
        bool malformed;
        bool reachesOutside;
        bool ballsFit;
        const char* verdict;
    };
    const Case cases[] = {
        {"passes", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedCircleSections":"0_0_1_0"})", false,
         true, true, "  OK\n"},
        {"odd removed list", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedCircleSections":"0_0_1"})",
         true, false, true, "FAIL: malformed level file"},
        {"pair outside the table", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,"removedVertSections":"9_0"})",
         true, false, true, "FAIL: malformed level file"},
        {"unknown kind", R"({"levelType":7})", true, false, true, "FAIL: malformed level file"},
        {"not JSON", "{levelType: 0", true, false, true, "FAIL: malformed level file"},
        {"closed maze", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedCircleSections":"0_0_1_2"})",
         false, false, true, "FAIL: no way out"},
        // 2 x 2 room of 2.5 units in a 5 + 5 grid: its walls' inner faces 1.0 from the centre.
        // Open from room cell (3, 3) left to the border.
        {"room too small", R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":3,"removedVertSections":"3_3_2_3_1_3_0_3"})",
         false, true, false, "FAIL: cannot hold the balls"},
        {"no middle room", R"({"levelType":1,"gridMiddleSize":0,"gridOuterSize":2,"removedVertSections":"0_0"})", false,
         false, false, "FAIL: no way out; cannot hold the balls"},
        // No wall at all: nothing holds the balls, and no exit is named or claimed.
        {"no walls: nothing but braces", "{}", false, false, true, "FAIL: the maze has no walls"},
        {"no walls: negative counts", R"({"levelType":1,"gridMiddleSize":-1,"gridOuterSize":-1})", false, false, false,
         "FAIL: the maze has no walls"},
        {"no walls: no sections", R"({"levelType":0,"numInnerRings":3,"numStraightWalls":0})", false, false, true,
         "FAIL: the maze has no walls"},
    };
    const LevelChecker checker(Config());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelReport report = checker.Check(LevelFile::FromText("levels/case.json", c.json));
        EXPECT_EQ(report.Malformed(), c.malformed);
        if (!c.malformed) {
            EXPECT_EQ(report.reachesOutside, c.reachesOutside);
            EXPECT_EQ(report.balls.fits, c.ballsFit);
        }
        EXPECT_EQ(report.Passed(), !c.malformed && c.reachesOutside && c.ballsFit && !report.NoWalls());
        const std::string text = LevelChecker::Format(report);
        EXPECT_EQ(text.rfind("levels/case.json: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.verdict), std::string::npos) << text;
        // A way out is always through one of the exits listed.
        if (text.find("connects to the outside: yes") != std::string::npos) {
            EXPECT_EQ(text.find("exits: none"), std::string::npos) << text;
        }
        EXPECT_TRUE(report.warnings.empty()) << text;
    }
}

// A count the game reads as 0 because it is not a number is warned about, for the file's own maze
// kind; a string holding a number is a number by the game's rules.
TEST(LevelCheckerTest, ACountThatIsNotANumberIsWarnedAbout) {
    const LevelChecker checker(Config());
    const LevelReport two = checker.Check(LevelFile::FromText(
        "levels/two.json", R"({"levelType":0,"numInnerRings":"two","numStraightWalls":4,"removedCircleSections":"0_0_1_0"})"));
    ASSERT_EQ(two.warnings.size(), 1u);
    EXPECT_EQ(two.warnings[0], "\"numInnerRings\" is \"two\", not a number: the game reads it as 0");
    EXPECT_NE(LevelChecker::Format(two).find("  warning: \"numInnerRings\" is \"two\""), std::string::npos);
    EXPECT_TRUE(two.Passed()) << "a warning alone does not fail the file";

    const LevelReport odd = checker.Check(LevelFile::FromText(
        "levels/odd.json", R"({"levelType":"1","gridMiddleSize":true,"gridOuterSize":[1],"numInnerRings":"x"})"));
    EXPECT_EQ(odd.warnings, (std::vector<std::string>{
                                "\"gridMiddleSize\" is true, not a number: the game reads it as 0",
                                "\"gridOuterSize\" is a list, not a number: the game reads it as 0",
                            }));
    const LevelReport strings = checker.Check(LevelFile::FromText(
        "levels/strings.json", R"({"levelType":"1","gridMiddleSize":" 2 ","gridOuterSize":1.5})"));
    EXPECT_TRUE(strings.warnings.empty());
}

TEST(LevelCheckerTest, MalformedFileReportNamesTheKeyAndAMissingFileIsMalformed) {
    const LevelChecker checker(Config());
    const LevelReport odd = checker.Check(LevelFile::FromText(
        "levels/odd.json", R"({"levelType":0,"numInnerRings":0,"numStraightWalls":4,"removedStraightSections":"0_1_0"})"));
    ASSERT_FALSE(odd.errors.empty());
    EXPECT_NE(odd.errors.front().find("levels/odd.json"), std::string::npos);
    EXPECT_NE(odd.errors.front().find("removedStraightSections"), std::string::npos);

    const LevelReport missing = checker.CheckPath("/nonexistent/level.json");
    EXPECT_TRUE(missing.Malformed());
    EXPECT_FALSE(missing.Passed());
}

TEST(LevelCheckerTest, ReportCountsPiecesAndListsExits) {
    const LevelChecker checker(Config());
    const LevelReport report = checker.Check(LevelFile::FromText(
        "levels/two.json",
        R"({"levelType":1,"gridMiddleSize":3,"gridOuterSize":1,"removedVertSections":"1_2_0_2_5_1","removedHorSections":"2_1"})"));
    // 2 x 5 x 6 = 60 walls, less the 12 inside the 3 x 3 room, less the 4 left out.
    EXPECT_EQ(report.wallPieces, 44);
    EXPECT_EQ(report.exits, (std::vector<std::string>{"left border row 2", "right border row 1"}));
    EXPECT_TRUE(report.reachesOutside);
    EXPECT_EQ(report.wallsToOutside, 2);
    EXPECT_TRUE(report.Passed());
}

TEST(LevelCheckerTest, AMazeThatIsAnotherOneTurnedRoundRepeatsIt) {
    testsupport::TempDir dir;
    const auto write = [&](const char* name, const char* json) {
        std::ofstream(dir.Path() / name) << json;
        return dir.Path() / name;
    };
    // b is a turned a quarter; c differs in 6 of its 40 walls (15%); d is another shape.
    const auto a = write("a.json", R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":1,"removedVertSections":"0_1_1_1"})");
    const auto b = write("b.json", R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":1,"removedHorSections":"2_0_2_1"})");
    const auto c = write("c.json", R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":1,"removedVertSections":"0_1_1_1_2_0_2_3","removedHorSections":"0_2_3_2"})");
    const auto d = write("d.json", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,"removedVertSections":"0_1_1_1"})");
    const LevelChecker checker(Config());

    const std::vector<LevelReport> pair = checker.CheckAmong({a}, {b, d});
    ASSERT_EQ(pair.size(), 1u);
    EXPECT_EQ(pair[0].nearestDiffering, 0);
    EXPECT_EQ(pair[0].nearestFile, b.string());
    EXPECT_TRUE(pair[0].Repeats());
    EXPECT_FALSE(pair[0].Passed());
    EXPECT_NE(LevelChecker::Format(pair[0]).find("FAIL: repeats " + b.string()), std::string::npos) << LevelChecker::Format(pair[0]);

    const std::vector<LevelReport> apart = checker.CheckAmong({a, c, d});
    EXPECT_EQ(apart[0].nearestFile, c.string());
    EXPECT_GT(apart[0].nearestShare, 0.10);
    EXPECT_FALSE(apart[0].Repeats());
    EXPECT_TRUE(apart[0].Passed()) << LevelChecker::Format(apart[0]);
    EXPECT_EQ(apart[2].nearestDiffering, -1);  // no other maze of its shape

    // The same file listed twice repeats itself; named again among the others it counts once.
    EXPECT_TRUE(checker.CheckAmong({a, a})[0].Repeats());
    EXPECT_FALSE(checker.CheckAmong({a}, {a})[0].Repeats());
}

}  // namespace
