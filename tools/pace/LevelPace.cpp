/*
 * Judges one run's figures and carries them to and from JSON. The totals are worked out on demand
 * from the watched level objects and are not written as keys, so a record read back computes them
 * afresh from its levelObjects array. Writer and reader share one set of key names, and the reader
 * requires each key it looks up, so a key has to change in both together.
 */
#include "tools/pace/LevelPace.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace Quarrytone::Tumblewick {

// Level numbers count from 1 and watched.levelIndex from 0: a run asked for level 3 must have
// started at index 2. The default exitCode of -1 keeps a run that never reached the game from
// passing.
bool LevelPace::Clean() const {
    return exitCode == 0 && errors == 0 && watched.completed && watched.levelIndex == level - 1 && watched.balls == balls;
}

double LevelPace::Turns() const {
    double turns = 0.0;
    for (const LevelObjectPace& object : watched.levelObjects) turns += object.turns;
    return turns;
}

double LevelPace::SlowestLevelObjectSeconds() const {
    double slowest = 0.0;
    for (const LevelObjectPace& object : watched.levelObjects) slowest = std::max(slowest, object.seconds);
    return slowest;
}

std::string LevelPace::ToJson() const {
    nlohmann::ordered_json out;
    out["level"] = level;
    out["balls"] = balls;
    out["plan"] = plan;
    out["frameTime"] = frameTime;
    out["seed"] = seed;
    out["exitCode"] = exitCode;
    out["errors"] = errors;
    out["firstError"] = firstError;
    out["started"] = watched.started;
    out["completed"] = watched.completed;
    // A level that never started has index -1 and is written as 0; FromJson subtracts the 1 again.
    out["startedAtLevel"] = watched.levelIndex + 1;
    out["startedWithBalls"] = watched.balls;
    out["seconds"] = watched.seconds;
    out["ballsLeft"] = watched.ballsLeft;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const LevelObjectPace& object : watched.levelObjects) {
        objects.push_back({{"seconds", object.seconds}, {"turns", object.turns}});
    }
    out["levelObjects"] = objects;
    // Without an indent argument dump() gives one line, and line breaks inside firstError are
    // escaped, so a record stays on its line.
    return out.dump();
}

std::optional<LevelPace> LevelPace::FromJson(const std::string& text, std::string* error) {
    try {
        // Malformed text, a missing key and a value of the wrong type all throw types derived from
        // nlohmann::json::exception, so the one handler below covers them.
        const nlohmann::json in = nlohmann::json::parse(text);
        LevelPace pace;
        pace.level = in.at("level").get<int>();
        pace.balls = in.at("balls").get<int>();
        pace.plan = in.at("plan").get<std::string>();
        pace.frameTime = in.at("frameTime").get<float>();
        pace.seed = in.at("seed").get<unsigned>();
        pace.exitCode = in.at("exitCode").get<int>();
        pace.errors = in.at("errors").get<long>();
        pace.firstError = in.at("firstError").get<std::string>();
        pace.watched.started = in.at("started").get<bool>();
        pace.watched.completed = in.at("completed").get<bool>();
        pace.watched.levelIndex = in.at("startedAtLevel").get<int>() - 1;
        pace.watched.balls = in.at("startedWithBalls").get<int>();
        pace.watched.seconds = in.at("seconds").get<double>();
        pace.watched.ballsLeft = in.at("ballsLeft").get<int>();
        for (const auto& object : in.at("levelObjects")) {
            pace.watched.levelObjects.push_back({object.at("seconds").get<double>(), object.at("turns").get<double>()});
        }
        return pace;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace Quarrytone::Tumblewick
