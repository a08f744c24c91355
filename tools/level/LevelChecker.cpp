/*
 * Turns level files into reports, and reports into the text that is printed. A file is parsed as
 * LevelData, built into a MazeModel and then measured for exits, distances, way out and ball fit;
 * when loading or building fails, the report carries an error and no model is handed on.
 * CheckAmong keeps the models of a whole batch so that it can compare those of equal shape, which
 * a single Check does not do. The verdict is not stored: LevelReport derives it from its fields,
 * and Format words the same conditions.
 */
#include "tools/level/LevelChecker.h"

#include <cstdio>
#include <map>
#include <set>

#include "level/LevelData.h"
#include "platform/core/ContentLocator.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "tools/level/MazeModel.h"
#include "tools/level/MazeSimilarity.h"

namespace Quarrytone::Tumblewick {

namespace {

// Collects the error lines logged while it lives (the parser reports bad input through the log).
class ErrorCollector {
public:
    // The sink keeps a reference to out, so that list must outlive the collector. Lines below or
    // above Error level are ignored.
    explicit ErrorCollector(std::vector<std::string>& out)
        : id_(engine::Log::AddSink([&out](engine::LogLevel level, std::string_view text) {
              if (level == engine::LogLevel::Error) out.emplace_back(text);
          })) {}
    ~ErrorCollector() { engine::Log::RemoveSink(id_); }
    // A copy would share the sink's id, and the first of the two to be destroyed would end the
    // collecting for both.
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

private:
    int id_;
};

const char* KindName(LevelData::Type type) {
    switch (type) {
        case LevelData::Type::Circle: return "circle";
        case LevelData::Type::Square: return "square";
        case LevelData::Type::Triangle: return "triangle";
    }
    return "unknown";
}

std::string Counts(LevelData& level) {
    switch (level.LevelType()) {
        case LevelData::Type::Circle:
            return "numInnerRings " + std::to_string(level.NumInnerRings()) + ", numStraightWalls " +
                   std::to_string(level.NumStraightWalls());
        case LevelData::Type::Square:
            return "gridMiddleSize " + std::to_string(level.GridMiddleSize()) + ", gridOuterSize " +
                   std::to_string(level.GridOuterSize());
        case LevelData::Type::Triangle:
            return "innerTriangleSize " + std::to_string(level.InnerTriangleSize()) + ", numOuterTriangles " +
                   std::to_string(level.NumOuterTriangles());
    }
    // Reached when the type holds none of the three enumerators; the raw number is then shown
    // instead of the counts.
    return "levelType " + std::to_string(static_cast<int>(level.LevelType()));
}

// The count keys of the file's maze kind (and the kind itself): the integer reads of the game.
std::vector<const char*> CountKeys(LevelData::Type type) {
    switch (type) {
        case LevelData::Type::Circle: return {"levelType", "numInnerRings", "numStraightWalls"};
        case LevelData::Type::Square: return {"levelType", "gridMiddleSize", "gridOuterSize"};
        case LevelData::Type::Triangle: return {"levelType", "innerTriangleSize", "numOuterTriangles"};
    }
    return {"levelType"};
}

// A warning for each count present in the file that is not a number.
std::vector<std::string> NonNumberCounts(const LevelFile& file, LevelData::Type type) {
    std::vector<std::string> out;
    // The text is read and parsed a second time, because the raw JSON still shows what kind of
    // value stood under a key. Text that cannot be read or parsed gives no warnings here; Check
    // reports a failed load as an error.
    const std::optional<std::string> text = file.ReadText();
    if (!text) return out;
    const std::optional<engine::JsonDocument> doc = engine::JsonDocument::Parse(*text);
    if (!doc) return out;
    const engine::JsonNode root = doc->Root();
    for (const char* key : CountKeys(type)) {
        const engine::JsonNode value = root[key];
        // A missing key is passed over without a warning; an explicit null is not, and keeps the
        // default text below.
        if (value.IsNone() || value.HoldsNumber()) continue;
        std::string shown = "null";
        if (value.IsString()) {
            shown = value.AsText();
            // Keeps a long value from flooding the line: 41 characters become the first 37 plus
            // three dots, 40 in all.
            if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
            shown = "\"" + shown + "\"";
        } else if (value.IsBool()) {
            shown = value.AsBool() ? "true" : "false";
        } else if (value.IsArray()) {
            shown = "a list";
        } else if (value.IsObject()) {
            shown = "an object";
        }
        out.push_back(std::string("\"") + key + "\" is " + shown + ", not a number: the game reads it as 0");
    }
    return out;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

}  // namespace

LevelFile LevelFileFromPath(const std::filesystem::path& path) {
    // A file named on the command line lies relative to the working folder, not to the content
    // folders; its messages keep the name as it was given.
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).string();
    // The lambda owns its copy of the absolute path, so it can still read the file after this
    // function has returned.
    return LevelFile(path.string(), [absolute = std::move(absolute)] { return engine::ContentLocator().Read(absolute); });
}

// nearestDiffering is -1 until some maze has been compared, so a file checked alone does not
// repeat anything. A share exactly at the limit counts as a repeat.
bool LevelReport::Repeats() const { return nearestDiffering >= 0 && nearestShare <= MazeSimilarity::kRepeatShare; }

LevelReport LevelChecker::CheckPath(const std::filesystem::path& path) const { return Check(LevelFileFromPath(path)); }

LevelReport LevelChecker::Check(const LevelFile& file) const { return Check(file, nullptr); }

std::vector<std::filesystem::path> LevelChecker::SetFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& level : config_.levels) {
        // Duplicates are kept: a file listed for two levels appears twice, and CheckAmong then
        // compares the two entries with each other.
        for (const std::string& file : level) files.push_back(config_.contentFolder / file);
    }
    return files;
}

std::vector<LevelReport> LevelChecker::CheckSet() const { return CheckAmong(SetFiles()); }

// Works in two passes: first every file is checked and its model kept, then each maze of `files`
// is compared with all the others. The indexes of all, reports and models must stay in step, with
// `files` at the front, since the second pass uses one index for all three.
std::vector<LevelReport> LevelChecker::CheckAmong(const std::vector<std::filesystem::path>& files,
                                                  const std::vector<std::filesystem::path>& others) const {
    const auto canonical = [](const std::filesystem::path& path) {
        std::error_code ec;
        // Two spellings of one path, such as a/../b.json and b.json, must compare equal in the set
        // below. The weak form also accepts a path that does not exist, and on an error the path
        // is used as given.
        const std::filesystem::path found = std::filesystem::weakly_canonical(path, ec);
        return ec ? path : found;
    };
    std::set<std::filesystem::path> named;
    for (const auto& file : files) named.insert(canonical(file));
    std::vector<std::filesystem::path> all = files;
    for (const auto& other : others) {
        // Only names already in `files` are dropped; a file named twice in `others` is checked
        // twice, which costs time but leaves the nearest share unchanged.
        if (!named.count(canonical(other))) all.push_back(other);
    }
    std::vector<LevelReport> reports;
    std::vector<std::optional<MazeModel>> models(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) reports.push_back(Check(LevelFileFromPath(all[i]), &models[i]));

    std::map<std::string, std::vector<MazeSimilarity::Permutation>> symmetries;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A file that was malformed has no model, so it is neither compared nor offered as a
        // nearest maze.
        if (!models[i]) continue;
        const MazeModel& maze = *models[i];
        // The symmetries depend on the shape, so they are worked out once per shape and reused for
        // each maze that has it.
        auto found = symmetries.find(maze.Shape());
        if (found == symmetries.end()) found = symmetries.emplace(maze.Shape(), MazeSimilarity::Symmetries(maze)).first;
        LevelReport& report = reports[i];
        for (std::size_t j = 0; j < all.size(); ++j) {
            if (j == i || !models[j] || models[j]->Shape() != maze.Shape()) continue;
            const int differing = MazeSimilarity::DifferingWalls(maze, *models[j], found->second);
            // A negative result stands for no comparison and must not be taken as the smallest
            // difference.
            if (differing < 0) continue;
            const double share = MazeSimilarity::DifferingShare(differing, report.builtWalls, reports[j].builtWalls);
            // The strict comparison keeps the earlier file on a tie, so the result follows the
            // order of the input.
            if (report.nearestDiffering < 0 || share < report.nearestShare) {
                report.nearestDiffering = differing;
                report.nearestShare = share;
                report.nearestFile = reports[j].file;
            }
        }
    }
    // The reports of `others` were needed until here for their wall counts and names; now they are
    // cut off, leaving one report per entry of `files`.
    reports.resize(files.size());
    return reports;
}

// Fills the report step by step and returns early when loading or building fails. model may be
// null; it is filled only when a maze was built.
LevelReport LevelChecker::Check(const LevelFile& file, std::optional<MazeModel>* model) const {
    LevelReport report;
    report.file = file.Name();
    LevelData level(file);
    {
        // The inner block removes the sink right after Load, so that errors logged by later steps
        // do not mark the file as malformed. Errors from a load that did not fail stay in the
        // report: the maze is still measured, but the file does not pass.
        ErrorCollector collect(report.errors);
        level.Load();
    }
    report.kind = KindName(level.LevelType());
    report.warnings = NonNumberCounts(file, level.LevelType());
    if (level.LoadFailed()) {
        // Malformed() looks only at errors, so a failed load must leave at least one line there or
        // the report would read as a parsed file.
        if (report.errors.empty()) report.errors.push_back("the file could not be read or parsed");
        return report;
    }
    report.counts = Counts(level);
    std::string why;
    std::optional<MazeModel> maze = MazeModel::Build(level, config_.tuning.maze, &why);
    if (!maze) {
        if (report.errors.empty()) report.errors.push_back(why);
        return report;
    }
    report.wallPieces = maze->BuiltPieceCount();
    report.shape = maze->Shape();
    report.builtWalls = MazeSimilarity::BuiltWalls(*maze);
    report.path = MazePaths::Measure(*maze);
    // One room is taken off for the outside and, in a circle, one more: a model of 20 rooms gives
    // 18 for a circle and 19 for the other kinds.
    report.rooms = maze->RoomCount() - 1 - (maze->Kind() == LevelData::Type::Circle ? 1 : 0);
    for (const MazeModel::Wall* exit : maze->Exits()) report.exits.push_back(maze->DescribeBorderWall(*exit));
    report.hasStartRoom = !maze->StartRooms().empty();
    const std::vector<int> distance = maze->DistancesFromStart();
    // Out only through an exit: a maze whose walls are never built has no exit to name, and the
    // "connects" line must agree with the exit list.
    report.wallsToOutside = report.exits.empty() ? -1 : distance[static_cast<std::size_t>(maze->Outside())];
    report.reachesOutside = report.wallsToOutside >= 0;
    for (int room = 0; room < maze->RoomCount(); ++room) {
        // Rooms at distance 0 or with a negative distance are not counted.
        if (room != maze->Outside() && distance[static_cast<std::size_t>(room)] > 0) ++report.roomsReached;
    }
    report.ballsChecked = config_.MostBalls();
    if (report.hasStartRoom) {
        report.balls = BallFit::Check(*maze, report.ballsChecked, config_.ballSize, config_.tuning.maze.wallLength);
    } else {
        // Without a start room the balls are not tested. Count 1 is named as failing and
        // failingBall stays -1, so Format prints the reason without a position.
        report.balls.fits = false;
        report.balls.failingCount = 1;
        report.balls.reason = "the maze has no open middle room to start in";
    }
    // The move empties maze, so it has to come after the last measurement.
    if (model) *model = std::move(maze);
    return report;
}

// A malformed file and a maze without walls end early with their own FAIL line, because the
// figures further down would mean nothing for them. Other reports run to the combined verdict at
// the end.
std::string LevelChecker::Format(const LevelReport& report) {
    std::string out = report.file + ": " + report.kind;
    if (!report.counts.empty()) out += " (" + report.counts + ")";
    out += "\n";
    for (const std::string& warning : report.warnings) out += "  warning: " + warning + "\n";
    if (report.Malformed()) {
        for (const std::string& error : report.errors) out += "  error: " + error + "\n";
        out += "  FAIL: malformed level file\n";
        return out;
    }
    out += "  wall pieces: " + std::to_string(report.wallPieces) + ", rooms: " + std::to_string(report.rooms) + "\n";
    out += "  exits:";
    if (report.exits.empty()) out += " none";
    for (std::size_t i = 0; i < report.exits.size(); ++i) out += (i ? ", " : " ") + report.exits[i];
    out += "\n";
    if (report.NoWalls()) {
        out += "  start room connects to the outside: no exit to leave by, the maze has no walls\n";
        out += "  FAIL: the maze has no walls\n";
        return out;
    }
    if (!report.hasStartRoom) {
        out += "  start room: none\n";
    } else if (report.reachesOutside) {
        out += "  start room connects to the outside: yes (fewest walls to cross " +
               std::to_string(report.wallsToOutside) + ", rooms reachable " + std::to_string(report.roomsReached) + ")\n";
        out += "  way out: " + Number(report.path.length) + " units from the centre to the nearest exit, crossing " +
               std::to_string(report.path.roomsCrossed) + " rooms\n";
        out += "  branching: " + std::to_string(report.path.deadEnds) + " dead ends among " +
               std::to_string(report.path.reachableRooms) + " reachable rooms (" +
               std::to_string(static_cast<int>(report.path.Branching() * 100.0 + 0.5)) + "%)\n";
    } else {
        out += "  start room connects to the outside: no\n";
    }
    if (report.balls.fits) {
        out += "  balls: 1 to " + std::to_string(report.ballsChecked) + " fit";
        // Clearance starts at the largest float and stays there when no ball was measured; the
        // bound keeps that figure out of the text.
        if (report.balls.clearance < 1.0e6f) out += " (least clearance " + Number(report.balls.clearance) + ")";
        out += "\n";
    } else {
        out += "  balls: " + std::to_string(report.balls.failingCount) + " do not fit";
        if (report.balls.failingBall >= 0) {
            out += ": ball " + std::to_string(report.balls.failingBall) + " at (" + Number(report.balls.failingPosition.x) +
                   ", " + Number(report.balls.failingPosition.y) + ") " + report.balls.reason;
        } else {
            out += ": " + report.balls.reason;
        }
        out += "\n";
    }
    if (report.nearestDiffering >= 0) {
        out += "  nearest maze of its shape: " + report.nearestFile + ", " + std::to_string(report.nearestDiffering) +
               " of " + std::to_string(report.builtWalls) + " walls differ at best under turns and mirror images (" +
               std::to_string(static_cast<int>(report.nearestShare * 100.0 + 0.5)) + "%)\n";
    }
    // These tests mirror LevelReport::Passed() for the cases that did not return above. A
    // condition added to one must be added to the other, or the printed verdict and Passed() will
    // disagree.
    std::string reasons;
    if (!report.reachesOutside) reasons += "no way out";
    if (!report.balls.fits) reasons += std::string(reasons.empty() ? "" : "; ") + "cannot hold the balls";
    if (report.Repeats()) {
        reasons += std::string(reasons.empty() ? "" : "; ") + "repeats " + report.nearestFile + " (within " +
                   std::to_string(static_cast<int>(MazeSimilarity::kRepeatShare * 100.0 + 0.5)) + "% of its walls)";
    }
    out += reasons.empty() ? "  OK\n" : "  FAIL: " + reasons + "\n";
    return out;
}

}  // namespace Quarrytone::Tumblewick
