// tumblewick-level: the content tool for level files.
//   check [--content FOLDER] [--all] [FILES...]
//       validates level files with the game's parser; --all adds every file of the content
//       configuration's level list. Exit code 1 when any file is malformed, has no way out or
//       cannot hold the balls.
//   stats [--content FOLDER] [--tsv] [-o FILE]
//       the figures of the whole level set, maze by maze and level by level (with --tsv: one
//       tab-separated line per level, for plotting). Exit code 1 when a level fails the check.
//   preview FILE -o OUT.png [--size PIXELS] [--content FOLDER]
//       draws the maze seen from the front.
//   generate KIND FIRST SECOND --seed N [--exits 1..6] [--twist 0..1] [--reach 0..1] [--loops N]
//            [-o OUT.json] [--content FOLDER]
//       a random spanning-tree maze; KIND is circle (rings, sections), square (middle, outer)
//       or triangle (inner, outer). Writes to standard output without -o.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"
#include "platform/core/ContentLocator.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/render/ImageFile.h"
#include "tools/level/LevelChecker.h"
#include "tools/level/LevelSetTable.h"
#include "tools/level/MazeGenerator.h"
#include "tools/level/MazeModel.h"
#include "tools/level/MazePreview.h"

namespace fs = std::filesystem;
using namespace Quarrytone::Tumblewick;

namespace {

constexpr int kUsage = 2;

int Usage() {
    std::fprintf(stderr,
                 "usage: tumblewick-level check [--content FOLDER] [--all] [FILES...]\n"
                 "       tumblewick-level stats [--content FOLDER] [--tsv] [-o FILE]\n"
                 "       tumblewick-level preview FILE -o OUT.png [--size PIXELS] [--content FOLDER]\n"
                 "       tumblewick-level generate circle|square|triangle FIRST SECOND --seed N [--exits 1..6]\n"
                 "                                 [--twist 0..1] [--reach 0..1] [--loops N] [-o OUT.json]\n"
                 "                                 [--content FOLDER]\n");
    return kUsage;
}

struct Args {
    std::vector<std::string> positional;
    std::string content, output;
    bool all = false;
    bool tsv = false;
    std::string size, seed, exits, twist, reach, loops;
    bool ok = true;
};

Args ParseArgs(int argc, char** argv) {
    Args args;
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        std::string* target = nullptr;
        if (a == "--all") {
            args.all = true;
            continue;
        }
        if (a == "--tsv") {
            args.tsv = true;
            continue;
        }
        if (a == "--content") target = &args.content;
        else if (a == "-o") target = &args.output;
        else if (a == "--size") target = &args.size;
        else if (a == "--seed") target = &args.seed;
        else if (a == "--exits") target = &args.exits;
        else if (a == "--twist") target = &args.twist;
        else if (a == "--reach") target = &args.reach;
        else if (a == "--loops") target = &args.loops;
        if (target) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tumblewick-level: %s needs a value\n", argv[i]);
                args.ok = false;
                return args;
            }
            *target = argv[++i];
        } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
            std::fprintf(stderr, "tumblewick-level: unknown option %s\n", argv[i]);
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

bool ParseFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// The content folder named on the command line, else the one the game would use.
std::optional<ToolConfig> LoadConfig(const std::string& folder) {
    fs::path path = folder;
    if (path.empty()) {
        const std::optional<fs::path> found = engine::ContentLocator().Find("game.json");
        if (!found) {
            std::fprintf(stderr, "tumblewick-level: game.json not found in the content folders; pass --content\n");
            return std::nullopt;
        }
        path = found->parent_path();
    }
    std::string error;
    std::optional<ToolConfig> config = ToolConfig::Load(path, &error);
    if (!config) std::fprintf(stderr, "tumblewick-level: %s\n", error.c_str());
    return config;
}

// Writes through a temporary file of its own and renames, so an interrupted or failed run leaves
// no half-written file; only a regular file or a new path is replaced, never a link or a device.
bool WriteText(const fs::path& path, const std::string& text) {
    std::string error;
    if (engine::WriteFileAtomic(path, text, 0666, error)) return true;
    std::fprintf(stderr, "tumblewick-level: %s\n", error.c_str());
    return false;
}

int Check(const Args& args) {
    // The parser's complaints are printed in each file's report instead.
    engine::Log::SetConsoleEnabled(false);
    const std::optional<ToolConfig> config = LoadConfig(args.content);
    if (!config) return 1;
    std::vector<fs::path> files;
    const LevelChecker checker(*config);
    if (args.all) {
        files = checker.SetFiles();
        std::printf("level list of %s: %zu levels, %zu level files\n", config->contentFolder.string().c_str(),
                    config->levels.size(), files.size());
    }
    for (const std::string& file : args.positional) files.emplace_back(file);
    if (files.empty()) return Usage();
    // Every file is also compared with the mazes of the level list, so a new one that repeats
    // one of them is caught before it is added.
    int failed = 0;
    for (const LevelReport& report : checker.CheckAmong(files, checker.SetFiles())) {
        std::fputs(LevelChecker::Format(report).c_str(), stdout);
        if (!report.Passed()) ++failed;
    }
    std::printf("%zu checked, %d failed\n", files.size(), failed);
    return failed == 0 ? 0 : 1;
}

int Stats(const Args& args) {
    if (!args.positional.empty()) return Usage();
    engine::Log::SetConsoleEnabled(false);  // faults show in the table's verdicts
    const std::optional<ToolConfig> config = LoadConfig(args.content);
    if (!config) return 1;
    const LevelChecker checker(*config);
    const std::vector<LevelReport> reports = checker.CheckSet();
    const std::string text =
        args.tsv ? LevelSetTable::LevelsTsv(*config, reports) : LevelSetTable::Text(*config, reports);
    if (args.output.empty()) {
        std::fputs(text.c_str(), stdout);
    } else if (!WriteText(args.output, text)) {
        return 1;
    }
    const bool passed = std::all_of(reports.begin(), reports.end(), [](const LevelReport& r) { return r.Passed(); });
    return passed ? 0 : 1;
}

int Preview(const Args& args) {
    if (args.positional.size() != 1 || args.output.empty()) return Usage();
    int size = 512;
    if (!args.size.empty() && (!ParseNumber(args.size, size) || size < 16 || size > 8192)) {
        std::fprintf(stderr, "tumblewick-level: --size must be a whole number from 16 to 8192\n");
        return kUsage;
    }
    const std::optional<ToolConfig> config = LoadConfig(args.content);
    if (!config) return 1;
    LevelData level(LevelFileFromPath(args.positional.front()));
    level.Load();
    std::string error;
    const std::optional<MazeModel> maze = MazeModel::Build(level, config->tuning.maze, &error);
    if (!maze) {
        std::fprintf(stderr, "tumblewick-level: %s: %s\n", args.positional.front().c_str(), error.c_str());
        return 1;
    }
    engine::Log::SetConsoleEnabled(false);  // the reason is printed below
    if (!engine::ImageFile::SavePng(args.output, MazePreview::Render(*maze, *config, size), &error)) {
        std::fprintf(stderr, "tumblewick-level: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Generate(const Args& args) {
    if (args.positional.size() != 3 || args.seed.empty()) return Usage();
    MazeRequest request;
    const std::string& kind = args.positional[0];
    if (kind == "circle") request.kind = LevelData::Type::Circle;
    else if (kind == "square") request.kind = LevelData::Type::Square;
    else if (kind == "triangle") request.kind = LevelData::Type::Triangle;
    else return Usage();
    if (!ParseNumber(args.positional[1], request.first) || !ParseNumber(args.positional[2], request.second) ||
        !ParseNumber(args.seed, request.seed) || (!args.exits.empty() && !ParseNumber(args.exits, request.exits)) ||
        (!args.twist.empty() && !ParseFloat(args.twist, request.twist)) ||
        (!args.reach.empty() && !ParseFloat(args.reach, request.reach)) ||
        (!args.loops.empty() && !ParseNumber(args.loops, request.loops))) {
        std::fprintf(stderr,
                     "tumblewick-level: sizes, --seed, --exits and --loops take whole numbers, --twist and --reach numbers\n");
        return kUsage;
    }
    if (request.exits < 0 || request.exits > MazeGenerator::kMostExits) {
        std::fprintf(stderr, "tumblewick-level: --exits must be 1 to %d\n", MazeGenerator::kMostExits);
        return kUsage;
    }
    if (!(request.twist >= 0.0f && request.twist <= 1.0f) || !(request.reach >= 0.0f && request.reach <= 1.0f) ||
        request.loops < 0 || request.loops > 1000) {
        std::fprintf(stderr, "tumblewick-level: --twist and --reach must be 0 to 1, --loops 0 to 1000\n");
        return kUsage;
    }
    const std::optional<ToolConfig> config = LoadConfig(args.content);
    if (!config) return 1;
    std::string error;
    engine::Log::SetConsoleEnabled(false);  // the reason is printed below
    const std::optional<std::string> text = MazeGenerator::Generate(request, config->tuning.maze, &error);
    if (!text) {
        std::fprintf(stderr, "tumblewick-level: cannot generate that maze: %s\n", error.c_str());
        return 1;
    }
    if (args.output.empty()) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    return WriteText(args.output, *text) ? 0 : 1;
}

int RunCommand(int argc, char** argv) {
    if (argc < 2) return Usage();
    const Args args = ParseArgs(argc, argv);
    if (!args.ok) return kUsage;
    const std::string_view command = argv[1];
    if (command == "check") return Check(args);
    if (command == "stats") return Stats(args);
    if (command == "preview") return Preview(args);
    if (command == "generate") return Generate(args);
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    const int code = RunCommand(argc, argv);
    // What went to standard output (a report, a generated level) must have arrived: a full disk
    // or a closed pipe is a failure, not a success with a short file.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tumblewick-level: cannot write the standard output: %s\n", std::strerror(errno));
        return code == 0 ? 1 : code;
    }
    return code;
}
