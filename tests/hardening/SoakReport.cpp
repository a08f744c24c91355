/*
 * Runs the game inside the calling process and gathers its figures by listening to its log.
 * RunSoak installs a log sink before it starts the app; each level-completed line makes the sink
 * refresh the shared report from /proc, the running engine and the game manager, then pass it to
 * the caller's callback. Error lines go only into the error figures. Once the app returns, its
 * exit code and a last peak reading complete the report, which Summary turns into one line of
 * text.
 */
#include "tests/hardening/SoakReport.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UISystem.h"

namespace hardening {

namespace {

// A "Vm..." figure of /proc/self/status, in KiB.
long StatusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The colon is part of the prefix, so only the whole field name matches. For "VmRSS:
        // 5120 kB", stol skips the blanks, stops at the unit and gives 5120; a field that isn't
        // found gives 0.
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

// A pool that does not exist yet counts as 0.
long PoolSize(const std::unique_ptr<Quarrytone::ObjectPool>& pool) {
    return pool ? static_cast<long>(pool->PoolObjects().size()) : 0;
}

}  // namespace

std::string SoakReport::Summary() const {
    std::ostringstream out;
    out << "levels completed " << levelsCompleted << ", frames " << frames << ", resident at level 20 "
        << residentAtLevel20Kb << " KiB, final " << finalResidentKb << " KiB, peak " << peakResidentKb
        << " KiB, pools: balls " << ballPoolSize << ", labels " << labelPoolSize << ", markers " << markerPoolSize
        << ", UI atlas pages " << atlasPages << ", cached labels " << cachedLabels
        << ", most balls per level object " << maxBallsPerLevelObject << ", errors " << errors << ", exit code "
        << exitCode;
    if (!firstError.empty()) out << ", first error: " << firstError;
    return out.str();
}

SoakReport RunSoak(long levels, const std::string& dataDir, const std::function<void(const SoakReport&)>& onLevel) {
    SoakReport report;
    const std::regex completed(R"(^\[AutoPlayer\] Level completed \((\d+) of)");
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            // The count before the increment is 0 only for the first error, so later errors never
            // replace its text.
            if (report.errors++ == 0) report.firstError = std::string(text);
            return;
        }
        std::match_results<std::string_view::const_iterator> match;
        if (!std::regex_search(text.begin(), text.end(), match, completed)) return;
        // A line starting "[AutoPlayer] Level completed (20 of" captures "20".
        report.levelsCompleted = std::stol(match[1].str());
        report.finalResidentKb = StatusKb("VmRSS");
        report.peakResidentKb = std::max(report.peakResidentKb, report.finalResidentKb);
        if (report.levelsCompleted == 20) report.residentAtLevel20Kb = report.finalResidentKb;
        if (engine::Engine* running = engine::Engine::Current()) {
            report.frames = static_cast<long>(running->Time().frameCount);
            if (const auto* ui = running->GetSystem<engine::UISystem>()) {
                report.atlasPages = ui->Stats().atlasPages;
                report.cachedLabels = ui->Stats().cachedLabels;
            }
        }
        if (auto* game = Quarrytone::Tumblewick::GameManager::Instance()) {
            report.ballPoolSize = PoolSize(game->spherePool);
            report.labelPoolSize = PoolSize(game->ballTextPool);
            report.markerPoolSize = PoolSize(game->levelNotchPool);
            report.maxBallsPerLevelObject = std::max<long>(report.maxBallsPerLevelObject, game->numBallsTotal);
            report.levelCount = static_cast<long>(game->levelInfos.size());
        }
        if (onLevel) onLevel(report);
    });
    const app::ParseResult parsed = app::ParseCommandLine(
        {"--headless", "--autoplay", std::to_string(levels), "--data-dir", dataDir, "--seed", "7"});
    // Arguments that fail to parse give exit code 2 without starting the game.
    report.exitCode = parsed.error.empty() ? app::RunApp(parsed.options) : 2;
    // The sink holds references to the local report and regex, so it must be removed before this
    // function returns.
    engine::Log::RemoveSink(sink);
    // The kernel's high-water mark lags behind a little; never report less than was seen.
    report.peakResidentKb = std::max(report.peakResidentKb, StatusKb("VmHWM"));
    return report;
}

}  // namespace hardening
