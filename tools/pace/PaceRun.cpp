/*
 * Turns a request into a measured run: it writes a save file into the request's data folder,
 * points the app's options at that folder and runs the app with a watcher added. The save has to
 * be on disk before the app starts, as the level and ball count reach the game through it. One
 * LevelPace gathers everything: the watcher fills the game figures, a log sink the errors, and
 * RunApp's result the exit code. The plan is left empty for the caller to set.
 */
#include "tools/pace/PaceRun.h"

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "framework/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Quarrytone::Tumblewick {

namespace {

// The game's record as the game writes it, at the first level object of the level with no ball
// out; the ball count does not grow within the one level played.
bool WriteSave(const PaceRequest& request, std::string* error) {
    nlohmann::ordered_json record;
    record["activeLevelIndex"] = request.levelIndex;
    record["activeLevelObjIndex"] = 0;
    record["numSpheresTotal"] = request.balls;
    record["numSpheresOut"] = 0;
    record["score"] = 0;
    record["numLevelsLeftTillBallIncrease"] = 1000;
    nlohmann::ordered_json save;
    save["game"] = record;
    const std::filesystem::path path = request.dataFolder / std::string(SaveManager::kFileName);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << save.dump();
    // Flushing here brings out a failed write while it can still be reported; a failed open shows
    // up here too.
    if (!out.flush()) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

LevelPace PaceRun::Run(const PaceRequest& request) {
    LevelPace pace;
    pace.level = request.levelIndex + 1;
    pace.balls = request.balls;
    pace.frameTime = request.frameTime;
    pace.seed = request.seed;
    if (std::string error; !WriteSave(request, &error)) {
        pace.errors = 1;
        pace.firstError = error;
        return pace;
    }
    // The sink holds a reference to the local pace, so each return after this point has to remove
    // it first.
    const int sink = engine::Log::AddSink([&pace](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Error) return;
        // The count is raised for each error, but only the first one's text is kept.
        if (pace.errors++ == 0) pace.firstError = std::string(text);
    });
    app::ParseResult parsed = app::ParseCommandLine(
        {"--headless", "--autoplay", "1", "--data-dir", request.dataFolder.string(), "--seed", std::to_string(request.seed)});
    if (!parsed.error.empty()) {
        pace.errors = 1;
        pace.firstError = parsed.error;
        engine::Log::RemoveSink(sink);
        return pace;
    }
    parsed.options.frameTime = request.frameTime;
    pace.exitCode = app::RunApp(parsed.options, [&pace](engine::Engine& engine) {
        engine.AddSystem(std::make_unique<PaceWatcher>(pace.watched));
    });
    engine::Log::RemoveSink(sink);
    return pace;
}

}  // namespace Quarrytone::Tumblewick
