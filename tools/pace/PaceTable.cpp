/*
 * Reduces measured runs to summary figures and lays them out as a Markdown report. Runs are
 * sorted, split by plan, and each plan gets a summary, its verdicts against the bounds, and a
 * table with one row per run. The measured figures come from the runs, while the shape columns are
 * obtained by checking the level files of the given config, so that config should describe the
 * same content the runs were played on.
 */
#include "tools/pace/PaceTable.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/level/LevelChecker.h"

namespace Quarrytone::Tumblewick {

namespace {

// Gives fixed decimals without an exponent, as in 90.0 with 0 decimals becoming "90". The size
// passed to snprintf cuts an overlong number short instead of overrunning the buffer.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The callable has to return a std::string, because the separator on its left is a plain character
// pointer. Items 2 and 1 give "2 / 1", and an empty list gives empty text.
template <class T, class F>
std::string Joined(const std::vector<T>& items, F&& text) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? " / " : "") + text(items[i]);
    return out;
}

// The level's shape from the level tool's check of each of its files.
struct LevelShape {
    int mazes = 0;
    int pieces = 0;
    std::vector<int> exits;
    std::vector<float> pathLength;
    std::vector<int> roomsCrossed;
};

LevelShape ShapeOf(const LevelChecker& checker, const ToolConfig& config, int level) {
    LevelShape shape;
    // Run records come from outside, so the level may not exist in this config; its row then shows
    // 0 mazes and blank lists.
    if (level < 1 || level > static_cast<int>(config.levels.size())) return shape;
    for (const std::string& file : config.levels[static_cast<std::size_t>(level - 1)]) {
        const LevelReport report = checker.CheckPath(config.contentFolder / file);
        ++shape.mazes;
        // Pieces are summed over the level, while exits, path length and rooms get one entry per
        // file, which keeps the three lists aligned in file order.
        shape.pieces += report.wallPieces;
        shape.exits.push_back(static_cast<int>(report.exits.size()));
        shape.pathLength.push_back(report.path.length);
        shape.roomsCrossed.push_back(report.path.roomsCrossed);
    }
    return shape;
}

std::string PlanTitle(const std::string& plan, const ToolConfig& config) {
    if (plan == "new-game") return "At the ball counts of a new game";
    if (plan == "ceiling") return "At the ceiling of " + std::to_string(config.MostBalls()) + " balls (the end game)";
    return "Plan " + plan;
}

// Any other plan shares rank 2, and the sort in Markdown then separates those by name.
int PlanOrder(const std::string& plan) {
    if (plan == "new-game") return 0;
    if (plan == "ceiling") return 1;
    return 2;
}

std::string YesNo(bool value) { return value ? "yes" : "**no**"; }

}  // namespace

// Runs that did not complete are counted with the seconds they had reached, so the totals and
// maxima are to be read together with the clean count.
PaceTable::Summary PaceTable::Summarise(const std::vector<LevelPace>& runs) {
    Summary summary;
    std::vector<double> seconds;
    for (const LevelPace& run : runs) {
        ++summary.levels;
        if (run.Clean()) ++summary.clean;
        const double s = run.watched.seconds;
        seconds.push_back(s);
        summary.totalSeconds += s;
        summary.totalTurns += run.Turns();
        // The strict comparison lets the earlier run keep a tie, and leaves longestLevel at 0 when
        // no run has any time.
        if (s > summary.longestSeconds) {
            summary.longestSeconds = s;
            summary.longestLevel = run.level;
        }
        for (std::size_t k = 0; k < run.watched.levelObjects.size(); ++k) {
            const double objectSeconds = run.watched.levelObjects[k].seconds;
            if (objectSeconds > summary.slowestLevelObjectSeconds) {
                summary.slowestLevelObjectSeconds = objectSeconds;
                summary.slowestLevel = run.level;
                summary.slowestLevelObject = static_cast<int>(k) + 1;
            }
        }
    }
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        const std::size_t mid = seconds.size() / 2;
        // With 50, 70, 80 and 100 s, mid is 2 and the median is (70 + 80) * 0.5 = 75; with 50, 70
        // and 100 s, mid is 1 and it is 70. The emptiness check above keeps both indexes valid.
        summary.medianSeconds = seconds.size() % 2 ? seconds[mid] : (seconds[mid - 1] + seconds[mid]) * 0.5;
    }
    return summary;
}

std::string PaceTable::Markdown(const ToolConfig& config, std::vector<LevelPace> runs, const std::string& command) {
    // Runs equal in both plan and level compare as equivalent, and std::sort promises no order
    // between them.
    std::sort(runs.begin(), runs.end(), [](const LevelPace& a, const LevelPace& b) {
        if (PlanOrder(a.plan) != PlanOrder(b.plan)) return PlanOrder(a.plan) < PlanOrder(b.plan);
        if (a.plan != b.plan) return a.plan < b.plan;
        return a.level < b.level;
    });
    std::map<std::string, std::vector<LevelPace>> byPlan;
    // Keeps the sorted order of the plans, which the map would lose: by key, "ceiling" comes
    // before "new-game".
    std::vector<std::string> plans;
    for (LevelPace& run : runs) {
        if (!byPlan.count(run.plan)) plans.push_back(run.plan);
        // The run is moved only inside push_back, after its plan has served as the key. The
        // elements of runs are spent from here on.
        byPlan[run.plan].push_back(std::move(run));
    }

    const LevelChecker checker(config);
    std::string out = "# Pace of the level set\n\n";
    // The bounds are formatted from the constants, so this text follows them when they change.
    out += "The self-playing mode plays every level of the set once, headless, resumed at the level's start with the\n"
           "ball count given; seconds are game time from the first frame in play to the level-complete popup (stack\n"
           "animations and ball flights included), full turns are every turn of the active maze, whichever way.\n"
           "Mazes, pieces, exits, the length of the way out (maze units from the centre to the nearest exit) and the\n"
           "rooms it crosses (per maze, in stack order) come from the level tool.\n"
           "The set keeps its pace when every level takes at most " + Fixed(kLevelBoundSeconds, 0) +
           " s, the median level at most " + Fixed(kMedianBoundSeconds, 0) + " s\nand every maze at most " +
           Fixed(kLevelObjectBoundSeconds, 0) + " s.\n\n";
    out += "Made with `" + command + "`";
    if (!plans.empty() && !byPlan[plans.front()].empty()) {
        // Seed and frame time are taken from the first row alone, so the line speaks for the whole
        // report when the runs share both.
        const LevelPace& first = byPlan[plans.front()].front();
        out += " (seed " + std::to_string(first.seed) + ", frame time " + Fixed(first.frameTime, 6) + " s)";
    }
    out += ".\n";

    for (const std::string& plan : plans) {
        const std::vector<LevelPace>& rows = byPlan[plan];
        const Summary summary = Summarise(rows);
        out += "\n## " + PlanTitle(plan, config) + "\n\n";
        out += "Levels " + std::to_string(summary.levels) + ", completed cleanly " + std::to_string(summary.clean) +
               "; longest level " + Fixed(summary.longestSeconds, 1) + " s (level " + std::to_string(summary.longestLevel) +
               "), median " + Fixed(summary.medianSeconds, 1) + " s, slowest maze " +
               Fixed(summary.slowestLevelObjectSeconds, 1) + " s (level " + std::to_string(summary.slowestLevel) +
               ", maze " + std::to_string(summary.slowestLevelObject) + "); the whole set " +
               Fixed(summary.totalSeconds / 60.0, 1) + " min, " + Fixed(summary.totalTurns, 0) + " full turns.\n\n";
        // A run that stopped early has a short time that could pass a bound, so the level and maze
        // verdicts also require every run to be clean.
        out += "Every level within " + Fixed(kLevelBoundSeconds, 0) + " s: " +
               YesNo(summary.clean == summary.levels && summary.longestSeconds <= kLevelBoundSeconds) + "; median within " +
               Fixed(kMedianBoundSeconds, 0) + " s: " + YesNo(summary.medianSeconds <= kMedianBoundSeconds) +
               "; every maze within " + Fixed(kLevelObjectBoundSeconds, 0) + " s: " +
               YesNo(summary.clean == summary.levels && summary.slowestLevelObjectSeconds <= kLevelObjectBoundSeconds) +
               ".\n\n";
        // The header, the alignment row and the rows built below each have 11 cells, in the same
        // order; a new column has to go into all three.
        out += "| Level | Mazes | Pieces | Exits | Path | Rooms crossed | Balls | Seconds | Per maze (s) | Full turns | Result |\n";
        out += "|---:|---:|---:|---|---|---|---:|---:|---|---:|---|\n";
        for (const LevelPace& run : rows) {
            // The level's files are checked anew for each row, so a level present in two plans is
            // checked twice.
            const LevelShape shape = ShapeOf(checker, config, run.level);
            std::string result = "ok";
            if (!run.Clean()) {
                // A completed run can still fail Clean through its exit code, a logged error, or a
                // start at another level or ball count; those read "error".
                result = run.watched.completed ? "error" : "not completed (" + std::to_string(run.watched.ballsLeft) + " balls left)";
                if (!run.firstError.empty()) result += ": " + run.firstError;
                for (char& c : result) {
                    // A pipe would end the table cell and a line break the row, and logged text
                    // may hold either.
                    if (c == '|' || c == '\n') c = ' ';
                }
            }
            out += "| " + std::to_string(run.level) + " | " + std::to_string(shape.mazes) + " | " +
                   std::to_string(shape.pieces) + " | " + Joined(shape.exits, [](int v) { return std::to_string(v); }) +
                   " | " + Joined(shape.pathLength, [](float v) { return Fixed(v, 1); }) + " | " +
                   Joined(shape.roomsCrossed, [](int v) { return std::to_string(v); }) + " | " +
                   std::to_string(run.balls) + " | " + Fixed(run.watched.seconds, 1) + " | " +
                   Joined(run.watched.levelObjects, [](const LevelObjectPace& p) { return Fixed(p.seconds, 1); }) + " | " +
                   Fixed(run.Turns(), 1) + " | " + result + " |\n";
        }
    }
    return out;
}

}  // namespace Quarrytone::Tumblewick
