#pragma once
// `check` of the level tool: parses a level file with the game's own parser and reports its
// kind, counts and wall pieces, the exits on its outer border, whether the start room connects
// to the outside through them, the way out (its length and the rooms it crosses) and how
// branching the maze is, whether the starting grid of balls fits in the start room for every ball
// count the game reaches, and, checked among other mazes, the nearest maze of the same shape under
// the grid's turns and mirror images (a maze within 10% of another one's walls repeats it). A maze
// without a single wall fails; a count that is not a number is warned about.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "tools/level/BallFit.h"
#include "tools/level/MazeModel.h"
#include "tools/level/MazePaths.h"
#include "tools/level/ToolConfig.h"

namespace Quarrytone::Tumblewick {

struct LevelReport {
    std::string file;
    std::vector<std::string> errors;  // why the file is malformed; empty when it parsed cleanly
    // Counts that are not numbers ("numInnerRings": "two"): the game reads them as 0 without a
    // word, so the tool says so; a warning alone does not fail the file.
    std::vector<std::string> warnings;
    std::string kind;                 // "circle", "square", "triangle" or "unknown"
    std::string counts;               // the file's counts, as "key value" pairs
    int wallPieces = 0;
    int rooms = 0;                    // cells and gaps of the grid
    std::vector<std::string> exits;   // left-out walls on the outer border
    bool hasStartRoom = false;
    bool reachesOutside = false;      // through one of `exits`
    int wallsToOutside = -1;          // fewest walls crossed from the start room to the outside
    int roomsReached = 0;             // grid rooms reachable from the start room
    int ballsChecked = 0;             // counts 1 .. ballsChecked were checked
    BallFit::Result balls;
    PathFigures path;
    std::string shape;                // kind and counts, as MazeModel::Shape
    int builtWalls = 0;               // walls built (a ring section counts once, whatever its pieces)
    // The most alike other maze of the same shape among those checked with it (empty: none).
    std::string nearestFile;
    int nearestDiffering = -1;        // walls in which the two differ at best
    double nearestShare = 1.0;        // as a share of the walls they build

    bool Malformed() const { return !errors.empty(); }
    // No wall is built at all (no sections, a count below 1): the balls would fall out at once.
    bool NoWalls() const { return wallPieces == 0; }
    bool Repeats() const;
    bool Passed() const { return !Malformed() && !NoWalls() && reachesOutside && balls.fits && !Repeats(); }
};

class LevelChecker {
public:
    explicit LevelChecker(ToolConfig config) : config_(std::move(config)) {}

    const ToolConfig& Config() const { return config_; }

    LevelReport Check(const LevelFile& file) const;
    // A level file on disk, named in messages by its path.
    LevelReport CheckPath(const std::filesystem::path& path) const;
    // Each of `files`, compared also with every other file of `files` and of `others` (a file
    // named in both counts once; one named twice in `files` repeats itself). Reports in the
    // order of `files`.
    std::vector<LevelReport> CheckAmong(const std::vector<std::filesystem::path>& files,
                                        const std::vector<std::filesystem::path>& others = {}) const;
    // Every level file of the configuration's level list, in play order.
    std::vector<LevelReport> CheckSet() const;
    // The files of the level list in play order, as paths.
    std::vector<std::filesystem::path> SetFiles() const;

    // The report as printed by `check`: a header line and indented detail lines, ending in
    // "OK" or "FAIL: <reasons>".
    static std::string Format(const LevelReport& report);

private:
    LevelReport Check(const LevelFile& file, std::optional<MazeModel>* model) const;

    ToolConfig config_;
};

// A level file read from disk on demand.
LevelFile LevelFileFromPath(const std::filesystem::path& path);

}  // namespace Quarrytone::Tumblewick
