// Soak run from the command line: soak_runner LEVELS [DATA_DIR]. Plays LEVELS levels headless with
// the shipped content and prints the figures, every ten levels as it goes and at the end. Exits 1 when the game failed, a level was left
// unplayed, an error was logged, or (for runs past level 40) the final resident memory is more
// than 5% above the figure at level 20.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "tests/hardening/SoakReport.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::atol(argv[1]) < 1) {
        std::fprintf(stderr, "usage: soak_runner LEVELS [DATA_DIR]\n");
        return 2;
    }
    const long levels = std::atol(argv[1]);
    std::string dir = argc > 2 ? argv[2] : "";
    bool ownDir = false;
    if (dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tumblewick-soak-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return 2;
        dir = pattern;
        ownDir = true;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const hardening::SoakReport report = hardening::RunSoak(levels, dir, [](const hardening::SoakReport& now) {
        if (now.levelsCompleted % 10 != 0) return;
        std::printf("%s\n", now.Summary().c_str());
        std::fflush(stdout);
    });
    std::printf("%s\n", report.Summary().c_str());
    if (ownDir) std::filesystem::remove_all(dir);
    const bool memoryHeld = levels < 40 || report.finalResidentKb <= report.residentAtLevel20Kb * 105 / 100;
    if (!memoryHeld) std::printf("final resident memory is more than 5%% above the level-20 figure\n");
    return report.exitCode == 0 && report.levelsCompleted == levels && report.errors == 0 && memoryHeld ? 0 : 1;
}
