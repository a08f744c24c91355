// The frames around a level change and a maze change in the largest level of the level set (the
// most wall pieces in all its mazes), with 150 balls, headless (real Bullet, null renderer, UI,
// silent audio), in one run:
//  - level change: the level before is completed (its popup shows), the player taps the popup's
//    button, and the largest level starts; the frame of the tap's release (the popup closes in its
//    UI input step, after its physics steps) and the 60 frames after it (one second) are timed;
//  - maze change: the maze before the level's largest one is emptied and play moves on to the
//    largest one (the stack animation starts); the frame of the move and the second after it are
//    timed (left out when the largest maze comes first);
//  - the steady frame of the same scene: the maze that the change brought to the front, three
//    seconds later, while the player still rocks it.
// Every frame runs with the player rocking the maze 25 degrees either side by dragging around the
// screen centre. Heap allocations (operator new) are counted in the frame of the change, in the
// rest of its second and per steady frame.
//
// Figures, per change, as the median over the repeats: the worst frame of the second against the
// steady p50 of the same scene (the target: at most 2x). Then the phone-class budget: a phone core
// is taken as 4x slower than this one (a mid-range phone's big core against a desktop core, single
// thread), so a frame's share of a 60 Hz frame is 4 x its time here / 16.7 ms: p50 and p99 of the
// steady frames, and the worst frame around the changes. Pin it to one core:
//   taskset -c 2 ./build/release/bench/game/level_change_bench [REPEATS]
// Before and after side by side, builds taking turns: bench/game/compare-level-change.sh.
// The output is one "name value" line per figure, the form the comparison script reads.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "bench/core/CountingAllocator.h"
#include "bench/game/LargestMaze.h"
#include "game/Sphere.h"
#include "platform/core/Log.h"
#include "tests/game/MainSceneFixture.h"
#include "tests/support/RoutedPointer.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::GameRun;

constexpr int kBalls = 150;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSecond = 60;               // frames timed after a change
constexpr int kSettle = 180;              // frames before the steady frames are timed
constexpr int kSteady = 240;              // steady frames timed per repeat
constexpr double kPhoneSlowdown = 4.0;    // a phone core against this one
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
    return v[i];
}

struct ChangeFigures {
    double changeFrameMs = 0.0;  // the frame the change happens in
    double worstMs = 0.0;        // the worst frame of the second, the change's own included
    int worstFrame = 0;          // 0: the change's own frame
    double restWorstMs = 0.0;    // the worst of the frames after the change's own
    long long changeAllocations = 0;
    long long restAllocations = 0;  // the other frames of the second
    std::vector<double> steadyMs;   // the same scene later on
    long long steadyAllocations = 0;
};

class Bench {
public:
    Bench() {
        engine::Log::SetConsoleEnabled(false);
        maze_ = benchscene::LargestMaze::FindLargestLevel();
        maze_.WriteSave(dir_.Path(), kBalls);
        run_ = std::make_unique<GameRun>(dir_.Path());
        run_->Open();
        Frames(kSettle);
    }

    const benchscene::LargestMaze& Maze() const { return maze_; }
    bool HasMazeChange() const { return maze_.object > 0; }

    // The level before the largest one is played to its end (its last maze emptied as a player
    // empties it, each ball's flight with physics off); closing its popup starts the largest level
    // at its first maze.
    ChangeFigures LevelChange() {
        auto& game = run_->Game();
        const int levels = static_cast<int>(game.levelInfos.size());
        const int before = (maze_.level + levels - 1) % levels;
        const int last = static_cast<int>(game.levelInfos[static_cast<std::size_t>(before)].levelFiles.size()) - 1;
        Restart(before, last);
        EmptyActiveMaze();
        while (!run_->Popup().isShowing) Frame();
        Frames(30);
        // The player lifts the finger and taps the popup's button: it acts on the release, in the
        // UI's input step (after that frame's physics steps, which the popup holds still).
        engine::InputState& input = run_->Engine().Input();
        rocking_ = false;
        input.ReleasePointer();
        Frame();
        engine::Node* button = run_->Engine().GetScene().FindNode("continue-button");
        if (button) input.PressPointer(testsupport::ScreenCentreOf(*button));
        Frame();
        ChangeFigures f = TimeChange([&] {
            if (button) input.ReleasePointer(); else run_->Popup().Hide(false);
        });
        rocking_ = true;
        Steady(f);
        return f;
    }

    // Play moves on from the maze before the level's largest one to the largest one when the
    // flight of the last ball out ends.
    ChangeFigures MazeChange() {
        auto& game = run_->Game();
        Restart(maze_.level, maze_.object - 1);
        EmptyActiveMaze();
        // The frame in which the last flight ends and play moves on is the change's own frame.
        Clock::duration last{};
        long long lastAllocations = 0;
        while (game.activeLevelObjIndex != maze_.object) {
            const long long allocations = HeapAllocationCount();
            const Clock::time_point start = Clock::now();
            Frame();
            last = Clock::now() - start;
            lastAllocations = HeapAllocationCount() - allocations;
        }
        // The rest of the second: its first frame is frame 1.
        ChangeFigures f = TimeChange([] {}, kSecond);
        f.restAllocations += f.changeAllocations;
        f.restWorstMs = std::max(f.restWorstMs, f.changeFrameMs);
        f.changeAllocations = lastAllocations;
        f.changeFrameMs = Milliseconds(last);
        f.worstFrame += 1;
        if (f.changeFrameMs >= f.worstMs) {
            f.worstMs = f.changeFrameMs;
            f.worstFrame = 0;
        }
        Steady(f);
        return f;
    }

private:
    // Apart, so that a profiler can be told to look at this frame alone
    // (valgrind --tool=callgrind --toggle-collect='*ChangeFrame*').
    __attribute__((noinline)) void ChangeFrame(const std::function<void()>& change) {
        change();
        Frame();
    }

    // Level object `object` of level `level` with a full set of balls, settled.
    void Restart(int level, int object) {
        auto& game = run_->Game();
        game.Clear();
        game.activeLevelIndex = level;
        game.StartLevel(level, object, kBalls);
        Frames(60);
    }

    // Every ball of the active maze leaves through an exit, ten a frame.
    void EmptyActiveMaze() {
        auto& game = run_->Game();
        const std::vector<engine::Ref<Quarrytone::Tumblewick::Sphere>> balls = game.activeSpheres;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (Quarrytone::Tumblewick::Sphere* ball = balls[i].Get()) game.OnSphereExitedLevel(*ball);
            if (i % 10 == 9) Frame();
        }
    }

    // Times `frames` frames, the first one after `change`.
    ChangeFigures TimeChange(const std::function<void()>& change, int frames = kSecond + 1) {
        ChangeFigures f;
        long long allocations = HeapAllocationCount();
        for (int i = 0; i < frames; ++i) {
            const Clock::time_point start = Clock::now();
            if (i == 0) {
                ChangeFrame(change);
            } else {
                Frame();
            }
            const double ms = Milliseconds(Clock::now() - start);
            if (i == 0) {
                f.changeFrameMs = ms;
                f.changeAllocations = HeapAllocationCount() - allocations;
                allocations = HeapAllocationCount();
            }
            if (ms > f.worstMs) {
                f.worstMs = ms;
                f.worstFrame = i;
            }
            if (i > 0) f.restWorstMs = std::max(f.restWorstMs, ms);
        }
        f.restAllocations = HeapAllocationCount() - allocations;
        return f;
    }

    void Steady(ChangeFigures& f) {
        Frames(kSettle);
        const long long allocations = HeapAllocationCount();
        for (int i = 0; i < kSteady; ++i) {
            const Clock::time_point start = Clock::now();
            Frame();
            f.steadyMs.push_back(Milliseconds(Clock::now() - start));
        }
        f.steadyAllocations = HeapAllocationCount() - allocations;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // One frame of play: the pointer rocks 25 degrees either side of its start around the centre;
    // the player lifts the finger while the stack moves to the next maze.
    void Frame() {
        clock_ += kFrame;
        const float angle = 90.0f + 25.0f * std::sin(clock_ * 1.5f);
        const engine::ScreenSize& s = run_->Engine().Screen();
        const engine::Vec2 p = autoplay::AutoPlayer::PointerOnCircle(s.width, s.height, 150.0f, angle);
        engine::InputState& input = run_->Engine().Input();
        if (!rocking_) {
        } else if (run_->Game().isAnimating) {
            if (input.pointerHeld) input.ReleasePointer();
        } else if (input.pointerHeld) {
            input.MovePointer(p);
        } else {
            input.PressPointer(p);
        }
        run_->Engine().RunFrame(kFrame);
    }

    testsupport::TempDir dir_;
    std::unique_ptr<GameRun> run_;
    benchscene::LargestMaze maze_;
    float clock_ = 0.0f;
    bool rocking_ = true;  // the player drags; false: the pointer is left alone
};

double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

struct Summary {
    double worstMs, steadyP50, ratio, changeFrameMs, changeAllocations, restAllocations, steadyAllocationsPerFrame;
    double restWorstMs, restRatio;
    std::vector<double> steadyMs;
    double worstOfAll;
};

Summary Summarise(const std::vector<ChangeFigures>& runs) {
    Summary s{};
    std::vector<double> worst, steady, ratio, change, changeAllocs, restAllocs, steadyAllocs, restWorst, restRatio;
    for (const ChangeFigures& f : runs) {
        const double p50 = Median(f.steadyMs);
        worst.push_back(f.worstMs);
        steady.push_back(p50);
        ratio.push_back(f.worstMs / p50);
        restWorst.push_back(f.restWorstMs);
        restRatio.push_back(f.restWorstMs / p50);
        change.push_back(f.changeFrameMs);
        changeAllocs.push_back(static_cast<double>(f.changeAllocations));
        restAllocs.push_back(static_cast<double>(f.restAllocations));
        steadyAllocs.push_back(static_cast<double>(f.steadyAllocations) / static_cast<double>(f.steadyMs.size()));
        s.steadyMs.insert(s.steadyMs.end(), f.steadyMs.begin(), f.steadyMs.end());
        s.worstOfAll = std::max(s.worstOfAll, f.worstMs);
    }
    s.worstMs = Median(worst);
    s.steadyP50 = Median(steady);
    s.ratio = Median(ratio);
    s.restWorstMs = Median(restWorst);
    s.restRatio = Median(restRatio);
    s.changeFrameMs = Median(change);
    s.changeAllocations = Median(changeAllocs);
    s.restAllocations = Median(restAllocs);
    s.steadyAllocationsPerFrame = Median(steadyAllocs);
    return s;
}

void Print(const char* name, double value) { std::printf("%-36s %.3f\n", name, value); }

void PrintChange(const std::string& prefix, const Summary& s) {
    Print((prefix + "_worst_ms").c_str(), s.worstMs);
    Print((prefix + "_change_frame_ms").c_str(), s.changeFrameMs);
    Print((prefix + "_steady_p50_ms").c_str(), s.steadyP50);
    Print((prefix + "_worst_over_steady").c_str(), s.ratio);
    Print((prefix + "_worst_after_its_frame_ms").c_str(), s.restWorstMs);
    Print((prefix + "_worst_after_over_steady").c_str(), s.restRatio);
    Print((prefix + "_change_frame_allocs").c_str(), s.changeAllocations);
    Print((prefix + "_rest_of_second_allocs").c_str(), s.restAllocations);
    Print((prefix + "_steady_allocs_per_frame").c_str(), s.steadyAllocationsPerFrame);
}

double PhoneShare(double ms) { return ms * kPhoneSlowdown / kFrameBudgetMs; }

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Bench bench;
    std::printf("# level index %d, level object %d, %d wall pieces, %d balls, %d repeats\n", bench.Maze().level,
                bench.Maze().object, bench.Maze().pieces, kBalls, repeats);
    std::vector<ChangeFigures> levels, mazes;
    for (int r = 0; r < repeats; ++r) {
        levels.push_back(bench.LevelChange());
        if (bench.HasMazeChange()) mazes.push_back(bench.MazeChange());
    }
    const Summary level = Summarise(levels);
    PrintChange("level_change", level);
    std::vector<double> steady = level.steadyMs;
    double worstAround = level.worstOfAll;
    if (!mazes.empty()) {
        const Summary maze = Summarise(mazes);
        PrintChange("maze_change", maze);
        steady.insert(steady.end(), maze.steadyMs.begin(), maze.steadyMs.end());
        worstAround = std::max(worstAround, maze.worstOfAll);
    }
    // The phone-class budget: shares of a 16.7 ms frame on a core 4x slower than this one.
    Print("steady_p50_ms", Percentile(steady, 0.5));
    Print("steady_p99_ms", Percentile(steady, 0.99));
    Print("worst_around_changes_ms", worstAround);
    Print("phone_share_steady_p50", PhoneShare(Percentile(steady, 0.5)));
    Print("phone_share_steady_p99", PhoneShare(Percentile(steady, 0.99)));
    Print("phone_share_worst_around_changes", PhoneShare(worstAround));
    return 0;
}
