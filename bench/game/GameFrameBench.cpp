// One frame of the game scene, headless (real Bullet, null renderer, UI, silent audio), with 150
// balls in the level object with the most wall pieces in the shipped level set, while the player
// rocks the maze back and forth by dragging around the screen centre (the balls stay in play):
//  - GameFrame: a whole frame (two physics steps at 60 Hz, game logic, tweens, UI layout and
//    batching, render submission), with the heap allocations it makes;
//  - PhysicsOnly: the same two physics steps alone, on the same scene, with the maze turned by
//    the same angle;
//  - GameFrameWithConfetti: a whole frame with the level-cleared confetti in flight (thrown
//    again whenever it has landed), with its heap allocations.
// The game's cost on top of physics is GameFrame / PhysicsOnly - 1 (target: at most 25 %).

#include <benchmark/benchmark.h>

#include <cmath>

#include "autoplay/AutoPlayer.h"
#include "bench/core/CountingAllocator.h"
#include "bench/game/LargestMaze.h"
#include "platform/core/Log.h"
#include "screens/ConfettiBurst.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using testsupport::GameRun;

constexpr int kBalls = 150;
constexpr float kFrame = 1.0f / 60.0f;

class GameScene {
public:
    GameScene() {
        engine::Log::SetConsoleEnabled(false);
        largest_ = benchscene::LargestMaze::Find();
        largest_.WriteSave(dir_.Path(), kBalls);
        run_ = std::make_unique<GameRun>(dir_.Path());
        run_->Open();
        for (int i = 0; i < 180; ++i) Frame();  // the balls settle
    }

    // One frame of play: the pointer rocks 25 degrees either side of its start around the centre.
    void Frame() {
        Drag();
        run_->Engine().RunFrame(kFrame);
    }
    // The physics of one frame alone: the same turn, then two steps.
    void PhysicsOnly() {
        auto& game = run_->Game();
        const float before = angle_;
        Advance();
        if (engine::Node* maze = game.ActiveMainLevelObject()) maze->RotateLocal({0.0f, 0.0f, 1.0f}, angle_ - before);
        engine::PhysicsWorld* world = engine::PhysicsWorld::Of(run_->Engine());
        world->FixedStep(run_->Engine(), kFrame * 0.5f);
        world->FixedStep(run_->Engine(), kFrame * 0.5f);
    }

    // A frame with the confetti in the air.
    void FrameWithConfetti() {
        if (!confetti_) confetti_ = FindConfetti(*run_->Engine().GetScene().Root());
        if (confetti_ && !confetti_->Flying()) confetti_->Burst();
        Frame();
    }

    // The render submission of one frame alone (the largest part of the game's overhead).
    void RenderOnly() { run_->Render().Render(run_->Engine()); }

    int BallsInPlay() { return run_->Game().numBallsTotal - run_->Game().numBallsOut; }
    const benchscene::LargestMaze& Maze() const { return largest_; }

private:
    void Advance() {
        clock_ += kFrame;
        angle_ = 90.0f + 25.0f * std::sin(clock_ * 1.5f);
    }
    void Drag() {
        Advance();
        const engine::ScreenSize& s = run_->Engine().Screen();
        const engine::Vec2 p = autoplay::AutoPlayer::PointerOnCircle(s.width, s.height, 150.0f, angle_);
        engine::InputState& input = run_->Engine().Input();
        if (input.pointerHeld) input.MovePointer(p); else input.PressPointer(p);
    }

    static Quarrytone::Tumblewick::ConfettiBurst* FindConfetti(engine::Node& node) {
        if (auto* burst = node.GetComponent<Quarrytone::Tumblewick::ConfettiBurst>()) return burst;
        for (engine::Node* child : node.Children()) {
            if (auto* found = FindConfetti(*child)) return found;
        }
        return nullptr;
    }

    testsupport::TempDir dir_;
    std::unique_ptr<GameRun> run_;
    Quarrytone::Tumblewick::ConfettiBurst* confetti_ = nullptr;
    benchscene::LargestMaze largest_;
    float clock_ = 0.0f;
    float angle_ = 90.0f;
};

GameScene& Scene() {
    static GameScene scene;
    return scene;
}

void BM_GameFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    const long long allocationsBefore = HeapAllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocationCount() - allocationsBefore) / static_cast<double>(frames);
    state.counters["balls_in_play"] = scene.BallsInPlay();
    state.counters["wall_pieces"] = scene.Maze().pieces;
    state.SetLabel("level index " + std::to_string(scene.Maze().level) + ", level object " +
                   std::to_string(scene.Maze().object));
}

void BM_PhysicsOnly(benchmark::State& state) {
    GameScene& scene = Scene();
    const long long allocationsBefore = HeapAllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        scene.PhysicsOnly();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocationCount() - allocationsBefore) / static_cast<double>(frames);
    state.counters["balls_in_play"] = scene.BallsInPlay();
}

void BM_GameFrameWithConfetti(benchmark::State& state) {
    GameScene& scene = Scene();
    scene.FrameWithConfetti();  // the first burst, outside the count
    const long long allocationsBefore = HeapAllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        scene.FrameWithConfetti();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocationCount() - allocationsBefore) / static_cast<double>(frames);
}

void BM_RenderSubmitOnly(benchmark::State& state) {
    GameScene& scene = Scene();
    const long long allocationsBefore = HeapAllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        scene.RenderOnly();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocationCount() - allocationsBefore) / static_cast<double>(frames);
}

BENCHMARK(BM_PhysicsOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PhysicsOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Name("BM_PhysicsOnly/again");
BENCHMARK(BM_RenderSubmitOnly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_GameFrameWithConfetti)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
