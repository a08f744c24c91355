/*
 * Turns the check's reports into figures to read or to plot. Levels folds the flat report list
 * into one sum per level, and both Text and LevelsTsv take their level rows from it, so the two
 * outputs agree on the totals. Reports are matched to the level list by position alone, so they
 * must come in the list's order. Text also walks the list itself, in the same way, for its rows of
 * single mazes.
 */
#include "tools/level/LevelSetTable.h"

#include <algorithm>
#include <cstdio>

namespace Quarrytone::Tumblewick {

namespace {

// snprintf cuts a longer result at 63 characters instead of overrunning the buffer. Fixed(12.34,
// 1) gives "12.3".
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Text that already fills the column comes back whole, so a long name shifts its row but is not
// cut. That early return also keeps the unsigned subtraction below from wrapping round.
std::string Padded(std::string text, std::size_t width, bool right = true) {
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

// The file's name inside the content folder, as the level list names it.
std::string ListName(const ToolConfig& config, std::size_t levelIndex, std::size_t position) {
    return config.levels[levelIndex][position];
}

// A file of the content folder by its name there, as the level list names it.
std::string InContent(const ToolConfig& config, const std::string& file) {
    // rfind from position 0 can match at the very start only, which makes it a prefix test. With
    // the folder "content", "content/levels/a.json" becomes "levels/a.json"; a file elsewhere
    // keeps its full name.
    const std::string folder = config.contentFolder.string() + "/";
    return file.rfind(folder, 0) == 0 ? file.substr(folder.size()) : file;
}

// Adding 0.5 before the cast cuts off the fraction rounds a share of zero or more to the nearest
// percent: 0.126 becomes 13.1 and prints as 13%.
std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100.0 + 0.5)) + "%"; }

}  // namespace

// Gives one entry per level of the list even when the reports run out early; a level left without
// reports has zero mazes and still counts as passed.
std::vector<LevelSetTable::Level> LevelSetTable::Levels(const ToolConfig& config, const std::vector<LevelReport>& reports) {
    std::vector<Level> levels;
    // Runs on across the levels and is not reset: with levels of two and three files, the second
    // level reads reports 2 to 4.
    std::size_t next = 0;
    for (std::size_t i = 0; i < config.levels.size(); ++i) {
        Level level;
        level.number = static_cast<int>(i) + 1;
        for (std::size_t k = 0; k < config.levels[i].size() && next < reports.size(); ++k, ++next) {
            const LevelReport& report = reports[next];
            const int exits = static_cast<int>(report.exits.size());
            // The first maze sets the minimum outright, because the initial 0 would win every
            // comparison. This has to stay ahead of the increment of mazes, which tells the first
            // maze from the rest.
            level.fewestExits = level.mazes == 0 ? exits : std::min(level.fewestExits, exits);
            ++level.mazes;
            level.pieces += report.wallPieces;
            level.exits += exits;
            level.pathLength += report.path.length;
            level.roomsCrossed += report.path.roomsCrossed;
            level.reachableRooms += report.path.reachableRooms;
            level.deadEnds += report.path.deadEnds;
            level.passed = level.passed && report.Passed();
        }
        levels.push_back(level);
    }
    return levels;
}

std::string LevelSetTable::Text(const ToolConfig& config, const std::vector<LevelReport>& reports) {
    std::string out = "Mazes, in play order (path: units from the centre to the nearest exit; nearest: the most alike\n"
                      "maze of the same shape under turns and mirror images, as a share of walls that differ)\n\n";
    out += "level maze  file                           shape            walls pieces rooms exits  path crossed dead-ends  nearest\n";
    std::size_t next = 0;
    for (std::size_t i = 0; i < config.levels.size(); ++i) {
        for (std::size_t k = 0; k < config.levels[i].size() && next < reports.size(); ++k, ++next) {
            const LevelReport& r = reports[next];
            // A negative nearestDiffering prints a dash, and the share and the file are then not
            // used.
            std::string nearest =
                r.nearestDiffering < 0 ? "-" : Percent(r.nearestShare) + " " + InContent(config, r.nearestFile);
            if (r.Repeats()) nearest += " REPEAT";
            // A repeat already carries its own mark, so FAIL ends the row only of a maze that
            // fails without being one. The level's row below goes by Passed() alone.
            out += Padded(std::to_string(i + 1), 5) + Padded(std::to_string(k + 1), 5) + "  " +
                   Padded(ListName(config, i, k), 30, false) + " " + Padded(r.shape, 16, false) +
                   Padded(std::to_string(r.builtWalls), 6) + Padded(std::to_string(r.wallPieces), 7) +
                   Padded(std::to_string(r.path.reachableRooms), 6) + Padded(std::to_string(r.exits.size()), 6) +
                   Padded(Fixed(r.path.length, 1), 6) + Padded(std::to_string(r.path.roomsCrossed), 8) +
                   Padded(std::to_string(r.path.deadEnds) + " " + Percent(r.path.Branching()), 11) + "  " + nearest +
                   (r.Passed() || r.Repeats() ? "" : "  FAIL") + "\n";
        }
    }
    out += "\nLevels (figures of all their mazes added up)\n\n";
    out += "level mazes pieces exits fewest  path crossed dead-ends rooms\n";
    int failed = 0;
    for (const Level& level : Levels(config, reports)) {
        if (!level.passed) ++failed;
        out += Padded(std::to_string(level.number), 5) + Padded(std::to_string(level.mazes), 6) +
               Padded(std::to_string(level.pieces), 7) + Padded(std::to_string(level.exits), 6) +
               Padded(std::to_string(level.fewestExits), 7) + Padded(Fixed(level.pathLength, 1), 6) +
               Padded(std::to_string(level.roomsCrossed), 8) + Padded(std::to_string(level.deadEnds), 10) +
               Padded(std::to_string(level.reachableRooms), 6) + (level.passed ? "" : "  FAIL") + "\n";
    }
    out += "\n" + std::to_string(config.levels.size()) + " levels, " + std::to_string(reports.size()) + " mazes, " +
           std::to_string(failed) + " levels failing the check\n";
    return out;
}

// The values must keep the order of the header's columns. Path lengths get two decimals here
// against one in the table, and a failed check is not shown.
std::string LevelSetTable::LevelsTsv(const ToolConfig& config, const std::vector<LevelReport>& reports) {
    std::string out = "level\tmazes\tpieces\texits\tfewest_exits\tpath_length\trooms_crossed\tdead_ends\treachable_rooms\n";
    for (const Level& level : Levels(config, reports)) {
        out += std::to_string(level.number) + "\t" + std::to_string(level.mazes) + "\t" + std::to_string(level.pieces) +
               "\t" + std::to_string(level.exits) + "\t" + std::to_string(level.fewestExits) + "\t" +
               Fixed(level.pathLength, 2) + "\t" + std::to_string(level.roomsCrossed) + "\t" +
               std::to_string(level.deadEnds) + "\t" + std::to_string(level.reachableRooms) + "\n";
    }
    return out;
}

}  // namespace Quarrytone::Tumblewick
