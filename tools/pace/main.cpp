// tumblewick-pace: measures how long the self-playing mode takes over the level set.
//   levels [--content FOLDER]
//       prints the number of levels of the set.
//   run LEVEL --balls new-game|ceiling|COUNT [--frame-time SECONDS] [--seed N] [--content FOLDER] [-o FILE]
//       plays level LEVEL (from 1) once, headless, resumed at its start with that many balls per
//       level object (new-game: the count a new game has there; ceiling: the most the game
//       reaches), and writes its figures as one line of JSON.
//   table FILES... -o OUT.md [--command TEXT] [--content FOLDER]
//       the Markdown table of the runs in FILES, with the level tool's figures beside them.
// scripts/pace.sh runs the whole set in parallel and writes docs/pace.md.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/Progression.h"
#include "platform/core/ContentLocator.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "tools/level/ToolConfig.h"
#include "tools/pace/PaceRun.h"
#include "tools/pace/PaceTable.h"

namespace fs = std::filesystem;
using namespace Quarrytone::Tumblewick;

namespace {

constexpr int kUsage = 2;

int Usage() {
    std::fprintf(stderr,
                 "usage: tumblewick-pace levels [--content FOLDER]\n"
                 "       tumblewick-pace run LEVEL --balls new-game|ceiling|COUNT [--frame-time SECONDS] [--seed N]\n"
                 "                           [--content FOLDER] [-o FILE]\n"
                 "       tumblewick-pace table FILES... -o OUT.md [--command TEXT] [--content FOLDER]\n");
    return kUsage;
}

struct Args {
    std::vector<std::string> positional;
    std::string content, output, balls, frameTime, seed, command;
    bool ok = true;
};

Args ParseArgs(int argc, char** argv) {
    Args args;
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        std::string* target = nullptr;
        if (a == "--content") target = &args.content;
        else if (a == "-o") target = &args.output;
        else if (a == "--balls") target = &args.balls;
        else if (a == "--frame-time") target = &args.frameTime;
        else if (a == "--seed") target = &args.seed;
        else if (a == "--command") target = &args.command;
        if (target) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tumblewick-pace: %s needs a value\n", argv[i]);
                args.ok = false;
                return args;
            }
            *target = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "tumblewick-pace: unknown option %s\n", argv[i]);
            args.ok = false;
            return args;
        } else {
            args.positional.emplace_back(a);
        }
    }
    return args;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The content folder named on the command line, else the one the game uses. The game itself
// looks there first too.
std::optional<ToolConfig> LoadConfig(const std::string& folder) {
    fs::path path = folder;
    if (path.empty()) {
        const std::optional<fs::path> found = engine::ContentLocator().Find("game.json");
        if (!found) {
            std::fprintf(stderr, "tumblewick-pace: game.json not found in the content folders; pass --content\n");
            return std::nullopt;
        }
        path = found->parent_path();
    } else {
        ::setenv("TUMBLEWICK_CONTENT_DIR", fs::absolute(path).c_str(), 1);
    }
    std::string error;
    std::optional<ToolConfig> config = ToolConfig::Load(path, &error);
    if (!config) std::fprintf(stderr, "tumblewick-pace: %s\n", error.c_str());
    return config;
}

// Standard output, or the file through a temporary of its own and a rename, so an interrupted
// or failed run leaves no half-written file (only a regular file or a new path is replaced).
int Output(const std::string& path, const std::string& text) {
    if (path.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!engine::WriteFileAtomic(path, text, 0666, error)) {
        std::fprintf(stderr, "tumblewick-pace: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Levels(const Args& args) {
    const std::optional<ToolConfig> config = LoadConfig(args.content);
    if (!config) return 1;
    std::printf("%zu\n", config->levels.size());
    return 0;
}

int Run(const Args& args) {
    int level = 0;
    if (args.positional.size() != 1 || !ParseNumber(args.positional.front(), level) || args.balls.empty()) {
        return Usage();
    }
    PaceRequest request;
    if (!args.frameTime.empty()) {
        try {
            std::size_t used = 0;
            request.frameTime = std::stof(args.frameTime, &used);
            if (used != args.frameTime.size()) throw std::invalid_argument("trailing text");
        } catch (const std::exception&) {
            request.frameTime = 0.0f;
        }
        if (!(request.frameTime > 0.0f && request.frameTime <= 0.25f)) {
            std::fprintf(stderr, "tumblewick-pace: --frame-time takes seconds above 0, at most 0.25\n");
            return kUsage;
        }
    }
    if (!args.seed.empty() && !ParseNumber(args.seed, request.seed)) {
        std::fprintf(stderr, "tumblewick-pace: --seed takes a whole number\n");
        return kUsage;
    }
    const std::optional<ToolConfig> config = LoadConfig(args.content);
    if (!config) return 1;
    const int levels = static_cast<int>(config->levels.size());
    if (level < 1 || level > levels) {
        std::fprintf(stderr, "tumblewick-pace: the set has levels 1 to %d\n", levels);
        return kUsage;
    }
    request.levelIndex = level - 1;
    std::string plan = args.balls;
    if (args.balls == "new-game") {
        request.balls = BallCountsOfNewGame(levels, config->tuning)[static_cast<std::size_t>(level - 1)];
    } else if (args.balls == "ceiling") {
        request.balls = config->MostBalls();
    } else if (ParseNumber(args.balls, request.balls) && request.balls >= 1 && request.balls <= config->MostBalls()) {
        plan = "count-" + args.balls;
    } else {
        std::fprintf(stderr, "tumblewick-pace: --balls takes new-game, ceiling or a count from 1 to %d\n",
                     config->MostBalls());
        return kUsage;
    }

    std::string folder = (fs::temp_directory_path() / "tumblewick-pace-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "tumblewick-pace: cannot make a temporary data folder\n");
        return 1;
    }
    request.dataFolder = folder;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    LevelPace pace = PaceRun::Run(request);
    pace.plan = plan;
    std::error_code ec;
    fs::remove_all(folder, ec);
    return Output(args.output, pace.ToJson() + "\n");
}

int Table(const Args& args) {
    if (args.positional.empty()) return Usage();
    const std::optional<ToolConfig> config = LoadConfig(args.content);
    if (!config) return 1;
    std::vector<LevelPace> runs;
    for (const std::string& file : args.positional) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tumblewick-pace: cannot read %s\n", file.c_str());
            return 1;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.empty()) continue;
            std::string error;
            std::optional<LevelPace> pace = LevelPace::FromJson(line, &error);
            if (!pace) {
                std::fprintf(stderr, "tumblewick-pace: %s:%d: not a run's figures: %s\n", file.c_str(), number, error.c_str());
                return 1;
            }
            runs.push_back(std::move(*pace));
        }
    }
    const std::string command = args.command.empty() ? "scripts/pace.sh" : args.command;
    return Output(args.output, PaceTable::Markdown(*config, std::move(runs), command));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const Args args = ParseArgs(argc, argv);
    if (!args.ok) return kUsage;
    const std::string_view command = argv[1];
    if (command == "levels") return Levels(args);
    if (command == "run") return Run(args);
    if (command == "table") return Table(args);
    return Usage();
}
