// The content reader: the shipped configuration, and malformed files stopping with a message that
// names the file and the key.

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "game/GameConfig.h"
#include "platform/core/Log.h"

namespace {

using Quarrytone::Tumblewick::GameConfig;

TEST(GameConfigTest, ShippedContentLoads) {
    std::string error;
    const std::optional<GameConfig> config = GameConfig::LoadFromContent(error);
    ASSERT_TRUE(config) << error;
    EXPECT_GE(config->levels.size(), 1u);
    for (const auto& files : config->levels) EXPECT_GE(files.size(), 1u);
    EXPECT_GE(config->colors.balls.size(), 6u);
    EXPECT_GE(config->skies.size(), 4u);
    std::map<std::string, const GameConfig::Sound*> byId;
    for (const auto& s : config->sounds) byId[s.id] = &s;
    ASSERT_TRUE(byId.count("ball-out") && byId.count("level-complete"));
    EXPECT_FALSE(byId["ball-out"]->music);
    const bool musicLoop = std::any_of(config->sounds.begin(), config->sounds.end(),
                                       [](const GameConfig::Sound& s) { return s.music && s.playAndLoopOnStart; });
    EXPECT_TRUE(musicLoop);
    EXPECT_LE(config->ball.size, 2.0f * config->tuning.maze.wallLength);
}

class MalformedConfigTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> files{
        {"game.json",
         R"({"tuning": {"startingBalls": 15, "wallLength": 0.35}, "ball": {"size": 0.25, "mass": 0.05},
             "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]},
             "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})"},
        {"levels.json", R"({"levels": [{"files": ["levels/a.json"]}]})"},
        {"sounds.json", R"({"sounds": [{"id": "ball-out", "clip": "sounds/ball-out.wav"}]})"},
        {"skies.json", R"({"skies": [{"top": "#0000ff", "bottom": "#ffffff"}]})"},
    };

    std::optional<GameConfig> Load(std::string& error) {
        return GameConfig::Load(
            [this](const std::string& path) -> std::optional<std::string> {
                auto it = files.find(path);
                return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            error);
    }
};

TEST_F(MalformedConfigTest, TheMinimalSetLoadsWithDefaultsForWhatItLeavesOut) {
    std::string error;
    const auto config = Load(error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->tuning.numBallsToIncrease, 15);
    EXPECT_FLOAT_EQ(config->tuning.maze.spaceBetweenLevelObjects, 15.0f);
    EXPECT_EQ(config->colors.balls.size(), 1u);
    EXPECT_FLOAT_EQ(config->colors.balls[0].r, 1.0f);
    EXPECT_EQ(config->levels.at(0).at(0), "levels/a.json");
}

TEST_F(MalformedConfigTest, EachFaultNamesTheFileAndTheKey) {
    struct Case {
        const char* file;
        const char* text;  // replaces the file; nullptr removes it
        const char* expected;
    };
    const Case cases[] = {
        {"game.json", nullptr, "content/game.json: the file is missing"},
        {"game.json", "{\"tuning\": ", "content/game.json: not valid JSON"},
        {"game.json", "[1, 2]", "content/game.json: \"(root)\": must be an object"},
        {"game.json",
         R"({"tuning": {"startingBalls": "many"}, "ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"tuning.startingBalls\": must be an integer"},
        {"game.json",
         R"({"tuning": {"numLevelsBetweenAds": 0}, "ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"tuning.numLevelsBetweenAds\": must lie between 1"},
        {"game.json",
         R"({"tuning": {"keyTurnDegreesPerSecond": -90}, "ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"tuning.keyTurnDegreesPerSecond\": must lie between 0"},
        {"game.json",
         R"({"ball": {"size": 0.9, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"ball.size\": must be at most twice tuning.wallLength"},
        {"game.json",
         R"({"ball": {"size": 0.25}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"ball.mass\": is missing"},
        {"game.json",
         R"({"ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": []}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"colors.balls\": must hold at least 1"},
        {"game.json",
         R"({"ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "white", "balls": ["#ff0000"]}, "levelList": "levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"colors.walls\": must be a colour"},
        {"game.json",
         R"({"ball": {"size": 0.25, "mass": 0.05}, "colors": {"walls": "#eeeeee", "balls": ["#ff0000"]}, "levelList": "../levels.json", "soundList": "sounds.json", "skyList": "skies.json"})",
         "content/game.json: \"levelList\": must not leave the content folder"},
        {"levels.json", nullptr, "content/levels.json: the file is missing"},
        {"levels.json", R"({"levels": []})", "content/levels.json: \"levels\": must hold at least 1"},
        {"levels.json", R"({"levels": [{"files": []}]})", "content/levels.json: \"levels[0].files\": must hold at least 1"},
        {"levels.json", R"({"levels": [{"files": ["a.json"]}, {"files": [3]}]})",
         "content/levels.json: \"levels[1].files[0]\": must be a non-empty text"},
        {"sounds.json", R"({"sounds": [{"id": "a", "clip": "x.wav"}, {"id": "a", "clip": "y.wav"}]})",
         "content/sounds.json: \"sounds[1].id\": repeats the id"},
        {"sounds.json", R"({"sounds": [{"id": "a", "clip": "x.wav", "type": "noise"}]})",
         "content/sounds.json: \"sounds[0].type\": must be \"effect\" or \"music\""},
        {"skies.json", R"({"skies": []})", "content/skies.json: \"skies\": must hold at least 1"},
        {"skies.json", R"({"skies": [{"top": "#0000ff"}]})", "content/skies.json: \"skies[0].bottom\": is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string original = files[c.file];
        if (c.text) {
            files[c.file] = c.text;
        } else {
            files.erase(c.file);
        }
        std::string error;
        EXPECT_FALSE(Load(error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        files[c.file] = original;
    }
}

TEST_F(MalformedConfigTest, UnknownKeysAreReportedNotFatal) {
    files["skies.json"] = R"({"skies": [{"top": "#0000ff", "bottom": "#ffffff", "rotaton": 30}]})";
    engine::LogCapture log;
    std::string error;
    EXPECT_TRUE(Load(error)) << error;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "content/skies.json: unknown key \"skies[0].rotaton\""), 1);
}

}  // namespace
