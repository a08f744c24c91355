// The game's configuration: the shipped files, malformed game.json and level lists stopping the
// game with every fault named by file and key, and faulty sounds and skies only warning.

#include <algorithm>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "game/GameConfig.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::Tumblewick::GameConfig;

// Reads the shipped content once, then works from a small valid set of files that the tests alter
// and load through the fixture. Faults take one of two paths: those in game.json or the level list
// give no configuration and fill the error string, while those in sounds or skies give a
// configuration and a logged warning. A LogCapture therefore has to exist before Load is called.
// The table tests reuse one file map for their rows, so each row puts back the entry it changed.
TEST(GameConfigTest, ShippedContentLoads) {
    std::string error;
    const std::optional<GameConfig> config = GameConfig::LoadFromContent(error);
    ASSERT_TRUE(config) << error;
    // These sizes are lower bounds, so adding levels, colours or skies does not break the test.
    EXPECT_GE(config->levels.size(), 1u);
    for (const auto& files : config->levels) EXPECT_GE(files.size(), 1u);
    EXPECT_GE(config->colors.balls.size(), 6u);
    EXPECT_GE(config->skies.size(), 4u);
    // The map holds pointers into config->sounds, which stay valid because config is const and
    // outlives the map.
    std::map<std::string, const GameConfig::Sound*> byId;
    for (const auto& s : config->sounds) byId[s.id] = &s;
    // Has to stop the test on failure: operator[] on an absent id would insert a null pointer, and
    // the lines below dereference it.
    ASSERT_TRUE(byId.count("ball-out") && byId.count("level-complete"));
    EXPECT_FALSE(byId["ball-out"]->music);
    // The exit pop climbs: its pitch steps rise, and a few of them sound at once at most.
    const std::vector<float>& steps = byId["ball-out"]->pitchSteps;
    EXPECT_GE(steps.size(), 4u);
    // is_sorted accepts equal neighbours. With the list in order, a first step above zero puts
    // every step above zero, and the empty check comes before front(), which needs an element.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()) && !steps.empty() && steps.front() > 0.0f);
    // The lower bound also catches a missing maxVoices, which reads as 0.
    EXPECT_GE(byId["ball-out"]->maxVoices, 2);
    EXPECT_LE(byId["ball-out"]->maxVoices, 4);
    // One entry must have both flags; a looping effect beside music that does not start by itself
    // would not pass.
    const bool musicLoop = std::any_of(config->sounds.begin(), config->sounds.end(),
                                       [](const GameConfig::Sound& s) { return s.music && s.playAndLoopOnStart; });
    EXPECT_TRUE(musicLoop);
    // The loader holds game.json to the same limit. In the fixture's set the ball is 0.25 against
    // 2 * 0.35 = 0.7.
    EXPECT_LE(config->ball.size, 2.0f * config->tuning.maze.wallLength);
}

// GoogleTest builds a new fixture object for each test, so every test starts from the valid set
// whatever another one did to it.
class MalformedConfigTest : public ::testing::Test {
protected:
    // Keys are paths inside the content folder. The level file is an empty object because loading
    // the configuration only needs it to exist. The clip ball-out.wav is not among the files: its
    // absence raises no warning, which the skies rows further down depend on, as they allow
    // exactly one.
    std::map<std::string, std::string> files{
        {"game.json",
         R"({"tuning": {"startingBalls": 15, "wallLength": 0.35}, "ball": {"size": 0.25, "mass": 0.05},
             "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]},
             "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})"},
        {"levels.json", R"({"levels": [{"files": ["levels/a.json"]}]})"},
        {"sounds.json", R"({"sounds": [{"id": "ball-out", "clip": "sounds/ball-out.wav"}]})"},
        {"skies.json", R"({"skies": [{"top": "#0000ff", "bottom": "#ffffff"}]})"},
        {"levels/a.json", "{}"},
    };

    // Writes `files` into a fresh content folder and reads the configuration from it.
    std::optional<GameConfig> Load(std::string& error) {
        // A new folder for each call means that an entry erased from the map is really absent, not
        // left over from an earlier row.
        testsupport::TempDir dir;
        for (const auto& [path, text] : files) {
            // levels/a.json needs its subfolder first, since ofstream does not create folders; for
            // a folder that exists the call does nothing.
            std::filesystem::create_directories((dir.Path() / path).parent_path());
            // The temporary stream is destroyed at the end of the statement, which flushes and
            // closes the file before Load reads it.
            std::ofstream(dir.Path() / path) << text;
        }
        // The temporary folder is the one root given, so shipped content cannot stand in for a
        // file the test removed.
        return GameConfig::Load(engine::ContentLocator({dir.Path()}), error);
    }
};

TEST_F(MalformedConfigTest, TheMinimalSetLoadsWithDefaultsForWhatItLeavesOut) {
    std::string error;
    const auto config = Load(error);
    ASSERT_TRUE(config) << error;
    // The minimal game.json names neither this key nor the spacing below, so both values are the
    // defaults.
    EXPECT_EQ(config->tuning.numBallsToIncrease, 15);
    EXPECT_FLOAT_EQ(config->tuning.maze.spaceBetweenLevelObjects, 15.0f);
    EXPECT_EQ(config->colors.balls.size(), 1u);
    // Colour channels are stored from 0 to 1: ff is 255, which reads as 1.0.
    EXPECT_FLOAT_EQ(config->colors.balls[0].r, 1.0f);
    // The path is kept as the list writes it, relative to the content folder.
    EXPECT_EQ(config->levels.at(0).at(0), "levels/a.json");
}

TEST_F(MalformedConfigTest, EachFaultOfTheGameFileOrTheLevelListStopsTheGameNamingTheFileAndTheKey) {
    struct Case {
        const char* file;
        const char* text;  // replaces the file; nullptr removes it
        const char* expected;
    };
    // A game.json row replaces the whole file, so it repeats the required keys to leave a single
    // fault. Limits that compare two keys use the default for one that is left out: the row with
    // ball size 0.9 has no tuning, so 0.9 is measured against twice the default wallLength.
    const Case cases[] = {
        {"game.json", nullptr, "content/game.json: the file is missing or cannot be read"},
        {"game.json", "{\"tuning\": ", "content/game.json: not valid JSON"},
        {"game.json", "[1, 2]", "content/game.json: expected an object, found [1,2]"},
        {"game.json",
         R"({"tuning": {"startingBalls": "many"}, "ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"tuning.startingBalls\": expected a whole number from 1 to 10000, found \"many\""},
        {"game.json",
         R"({"tuning": {"numLevelsBetweenAds": 0}, "ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"tuning.numLevelsBetweenAds\": expected a whole number from 1 to 1000000, found 0"},
        {"game.json",
         R"({"tuning": {"circleInnerSize": 7}, "ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"tuning.circleInnerSize\": expected less than tuning.circleLevelSize, found 7"},
        {"game.json",
         R"({"tuning": {"keyTurnDegreesPerSecond": -90}, "ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"tuning.keyTurnDegreesPerSecond\": expected a number from 0 to 3600, found -90"},
        {"game.json",
         R"({"ball": {"size": 0.9, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"ball.size\": expected at most twice tuning.wallLength, found 0.9"},
        {"game.json",
         R"({"ball": {"size": 0.25}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"ball.mass\": expected a number from 0.0001 to 1000, found nothing"},
        {"game.json",
         R"({"ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": []}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"colors.balls\": expected a list of at least 1 entry, found []"},
        {"game.json",
         R"({"ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "white", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"colors.walls\": expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"white\""},
        {"game.json",
         R"({"ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "../levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"levelList\": expected the path of a file inside the content folder, found \"../levels.json\""},
        {"levels.json", nullptr, "content/levels.json: the file is missing or cannot be read"},
        {"levels.json", R"({"levels": []})", "content/levels.json: \"levels\": expected a list of at least 1 entry, found []"},
        {"levels.json", R"({"levels": [{"files": []}]})",
         "content/levels.json: \"levels[0].files\": expected a list of at least 1 entry, found []"},
        {"levels.json", R"({"levels": [{"files": ["levels/a.json"]}, {"files": [3]}]})",
         "content/levels.json: \"levels[1].files[0]\": expected the path of a file inside the content folder, found 3"},
        {"levels.json", R"({"levels": [{"files": ["levels/a.json", "levels/gone.json"]}]})",
         "content/levels.json: \"levels[0].files[1]\": expected a content file that exists, found \"levels/gone.json\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Has to be a copy, since the entry is overwritten or erased next.
        const std::string original = files[c.file];
        if (c.text) {
            files[c.file] = c.text;
        } else {
            // Erasing makes Load write no file at all, which is a different fault from an empty
            // one.
            files.erase(c.file);
        }
        std::string error;
        // EXPECT rather than ASSERT, so a failing row still restores its file and the remaining
        // rows run.
        EXPECT_FALSE(Load(error));
        // rfind with position 0 can only match at the start, so this is a prefix test. What
        // follows the prefix is left open, such as detail after "not valid JSON".
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        // Faults are joined by line breaks, so finding none means a single fault and no break at
        // the end.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one fault, one line: " << error;
        // Assignment through operator[] also brings back an entry that was erased.
        files[c.file] = original;
    }
}

TEST_F(MalformedConfigTest, EveryFaultOfBothFilesIsListedInOneError) {
    // Three faults in one file: 0 is below the minimum of 1, a text stands where a number belongs,
    // and the second colour is too short. The levelList key stays valid so that the level list can
    // still be read.
    files["game.json"] =
        R"({"tuning": {"startingBalls": 0, "wallLength": "deep"}, "ball": {"size": 0.25, "mass": 0.05},
            "colors": {"walls": "#eeeeee", "balls": ["#ff0000", "#12"]},
            "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})";
    files["levels.json"] = R"({"levels": [{"files": ["levels/none.json"]}]})";
    std::string error;
    EXPECT_FALSE(Load(error));
    // The whole string is compared, so the order counts: game.json first, then the level list,
    // with no line break after the last fault. The unusable wallLength gives one line only and
    // does not bring a second complaint about ball.size, which is limited by it.
    EXPECT_EQ(error,
              "content/game.json: \"tuning.startingBalls\": expected a whole number from 1 to 10000, found 0\n"
              "content/game.json: \"tuning.wallLength\": expected a number from 0.001 to 100, found \"deep\"\n"
              "content/game.json: \"colors.balls[1]\": expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"#12\"\n"
              "content/levels.json: \"levels[0].files[0]\": expected a content file that exists, found \"levels/none.json\"");
}

TEST_F(MalformedConfigTest, FaultySoundsAndSkiesWarnAndKeepTheirDefaults) {
    struct Case {
        const char* file;
        const char* text;  // replaces the file; nullptr removes it
        const char* warning;
        std::size_t sounds;  // sounds read, of the fixture's one
        bool defaultSky;
    };
    // The counts show how much a fault takes with it. A repeated id drops the second sound and
    // keeps the first, a bad type, pitch list or voice count costs only that setting, and a clip
    // outside the folder drops the sound. A sky without its bottom colour is dropped whole,
    // although its top is valid, and the default sky takes its place.
    const Case cases[] = {
        {"sounds.json", nullptr, "content/sounds.json: the file is missing or cannot be read; the default is used", 0, false},
        {"sounds.json", R"({"sounds": [{"id": "a", "clip": "x.wav"}, {"id": "a", "clip": "y.wav"}]})",
         "content/sounds.json: \"sounds[1].id\": expected an id that no other sound has, found \"a\"; the default is used", 1,
         false},
        {"sounds.json", R"({"sounds": [{"id": "a", "clip": "x.wav", "type": "noise"}]})",
         "content/sounds.json: \"sounds[0].type\": expected \"effect\" or \"music\", found \"noise\"; the default is used", 1,
         false},
        // A pitch list with a step out of range is dropped whole; the sound plays at its one pitch.
        {"sounds.json", R"({"sounds": [{"id": "a", "clip": "x.wav", "pitchSteps": [2, 4, 99]}]})", "content/sounds.json: \"sounds[0].pitchSteps[2]\": expected a number from -36 to 36, found 99; the default is used", 1, false},
        {"sounds.json", R"({"sounds": [{"id": "a", "clip": "x.wav", "maxVoices": -1}]})", "content/sounds.json: \"sounds[0].maxVoices\": expected a whole number from 0 to 64, found -1; the default is used", 1, false},
        {"sounds.json", R"({"sounds": [{"id": "a", "clip": "../x.wav"}]})",
         "content/sounds.json: \"sounds[0].clip\": expected the path of a file inside the content folder", 0, false},
        {"skies.json", R"({"skies": []})",
         "content/skies.json: \"skies\": expected a list of at least 1 entry, found []; the default is used", 1, true},
        {"skies.json", R"({"skies": [{"top": "#0000ff"}]})",
         "content/skies.json: \"skies[0].bottom\": expected a colour \"#rrggbb\" or \"#rrggbbaa\", found nothing", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        const std::string original = files[c.file];
        if (c.text) {
            files[c.file] = c.text;
        } else {
            files.erase(c.file);
        }
        // Created anew for each row and before Load, so the counts below cover this row's warnings
        // alone.
        engine::LogCapture log;
        std::string error;
        const auto config = Load(error);
        // The checks below dereference config, so a failed load must end the test here.
        ASSERT_TRUE(config) << error;
        // The first count looks for the row's text, which may be only the start of the message, as
        // in the clip row; the second counts all warnings. Together they show that the expected
        // one is the only one.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_EQ(config->sounds.size(), c.sounds);
        // The fixture's list and the default both hold one sky, so the size cannot tell them
        // apart; the top colour in the next check does.
        ASSERT_EQ(config->skies.size(), 1u);
        EXPECT_EQ(config->skies[0].top == GameConfig::Sky{}.top, c.defaultSky);
        EXPECT_EQ(config->sounds.empty() || !config->sounds[0].music, true);  // a bad type keeps "effect"
        // For the list [2, 4, 99] this shows that the valid 2 and 4 are not kept either. The empty
        // check comes first because two rows leave no sound to index.
        EXPECT_TRUE(config->sounds.empty() || (config->sounds[0].pitchSteps.empty() && config->sounds[0].maxVoices == 0));
        files[c.file] = original;
    }
}

TEST_F(MalformedConfigTest, UnknownKeysAreReportedNotFatal) {
    // Both required colours are present, so the misspelt key is the only thing wrong with this
    // sky.
    files["skies.json"] = R"({"skies": [{"top": "#0000ff", "bottom": "#ffffff", "rotaton": 30}]})";
    engine::LogCapture log;
    std::string error;
    EXPECT_TRUE(Load(error)) << error;
    // The message gives the key's full path with its list index, and the load above still
    // succeeds.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "content/skies.json: unknown key \"skies[0].rotaton\""), 1);
}

}  // namespace
