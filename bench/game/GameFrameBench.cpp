// One frame of the game scene, headless (real Bullet, null renderer, UI, silent audio), with 150
// balls in the level object with the most wall pieces in the shipped level set, while the player
// rocks the maze back and forth by dragging around the screen centre (the balls stay in play):
//  - GameFrame: a whole frame (two physics steps at 60 Hz, game logic, tweens, UI layout and
//    batching, render submission), with the heap allocations it makes;
//  - PhysicsOnly: the same two physics steps alone, on the same scene, with the maze turned by
//    the same angle;
//  - GameFrameWithConfetti: a whole frame with the level-cleared confetti in flight (thrown
//    again whenever it has landed), with its heap allocations;
//  - PhysicsSideBySide and GameFrameSideBySide: the physics of a frame, and a whole frame, with
//    the physics formulated as the game has it (maze walls split into Bullet objects of nearby
//    pieces, blocks as boxes, balls meeting hulls and boxes through their faces, contacts solved
//    in one batch) and as it was (each maze's walls in one object, every piece a hull met through
//    Bullet's general convex test, contacts solved island by island: maxPiecesPerStaticObject 0,
//    blocksAsBoxes false, faceContacts false, solveIslandsApart true), switched on the same
//    scene in alternating blocks of frames so both meet the same balls and the same machine load;
//    the counters give each one's median time per frame and the median and quartiles of the
//    ratios (new / old). PhysicsBoxesSideBySide, PhysicsFacesSideBySide and
//    PhysicsIslandsSideBySide keep the rest of the game's formulation and compare one switch:
//    blocks as boxes or hulls, hulls and boxes met through their faces or the general test,
//    contacts in one batch or island by island.
// The game's cost on top of physics is GameFrame / PhysicsOnly - 1 (target: at most 25 %).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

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

    // Chooses how the maze walls are split into Bullet objects (0: one per maze); the groups are
    // rebuilt at the next step.
    void SetMaxPiecesPerStaticObject(int pieces) {
        engine::PhysicsWorld::Of(run_->Engine())->SetMaxPiecesPerStaticObject(pieces);
    }
    // Mesh colliders' blocks as boxes or as hulls; their shapes are rebuilt at the next step.
    void SetBlocksAsBoxes(bool boxes) { engine::PhysicsWorld::Of(run_->Engine())->SetBlocksAsBoxes(boxes); }
    void SetSolveIslandsApart(bool apart) { engine::PhysicsWorld::Of(run_->Engine())->SetSolveIslandsApart(apart); }
    void SetFaceContacts(bool faces) { engine::PhysicsWorld::Of(run_->Engine())->SetFaceContacts(faces); }
    const engine::PhysicsSettings& PhysicsSettings() {
        return engine::PhysicsWorld::Of(run_->Engine())->Settings();
    }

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

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// How the maze walls are handed to Bullet and how the contacts are solved.
struct Formulation {
    int maxPiecesPerObject;  // 0: one object per maze
    bool blocksAsBoxes;
    bool faceContacts;
    bool solveIslandsApart;

    void ApplyTo(GameScene& scene) const {
        scene.SetMaxPiecesPerStaticObject(maxPiecesPerObject);
        scene.SetBlocksAsBoxes(blocksAsBoxes);
        scene.SetFaceContacts(faceContacts);
        scene.SetSolveIslandsApart(solveIslandsApart);
    }
};

// The physics as it was before the split, the boxes, the face test and the single batch.
constexpr Formulation kFormerPhysics{0, false, false, true};

// The game's formulation, with `pieces` per object when above 0.
Formulation GameFormulation(long long pieces) {
    static const engine::PhysicsSettings game = Scene().PhysicsSettings();
    return {pieces > 0 ? static_cast<int>(pieces) : game.maxPiecesPerStaticObject, game.blocksAsBoxes,
            game.faceContacts, game.solveIslandsApart};
}

// Runs `frame` with the walls arranged as `now` and as `before` in alternating blocks (which one
// goes first alternates too), one pair of blocks per iteration. After each switch a few frames go
// untimed: the rebuilt shapes and groups and their first contacts.
template <class Frame>
void SideBySide(benchmark::State& state, Formulation now, Formulation before, Frame&& frame) {
    constexpr int kBlock = 20;
    constexpr int kSettle = 3;
    GameScene& scene = Scene();
    const Formulation game = GameFormulation(0);
    const auto block = [&](Formulation physics) {
        physics.ApplyTo(scene);
        for (int i = 0; i < kSettle; ++i) frame(scene);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlock; ++i) frame(scene);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kBlock;
    };
    std::vector<double> nowUs, beforeUs, ratio;
    for (auto _ : state) {
        const bool nowFirst = nowUs.size() % 2 == 0;
        const double first = block(nowFirst ? now : before);
        const double second = block(nowFirst ? before : now);
        nowUs.push_back(nowFirst ? first : second);
        beforeUs.push_back(nowFirst ? second : first);
        ratio.push_back(nowUs.back() / beforeUs.back());
    }
    state.counters["new_us"] = Quantile(nowUs, 0.5);
    state.counters["old_us"] = Quantile(beforeUs, 0.5);
    state.counters["ratio"] = Quantile(ratio, 0.5);
    state.counters["ratio_q1"] = Quantile(ratio, 0.25);
    state.counters["ratio_q3"] = Quantile(ratio, 0.75);
    state.counters["balls_in_play"] = scene.BallsInPlay();
    state.counters["pieces_per_object"] = now.maxPiecesPerObject;
    game.ApplyTo(scene);
}

void BM_PhysicsSideBySide(benchmark::State& state) {
    SideBySide(state, GameFormulation(state.range(0)), kFormerPhysics, [](GameScene& scene) { scene.PhysicsOnly(); });
}

void BM_PhysicsBoxesSideBySide(benchmark::State& state) {
    Formulation hulls = GameFormulation(0);
    hulls.blocksAsBoxes = false;
    SideBySide(state, GameFormulation(0), hulls, [](GameScene& scene) { scene.PhysicsOnly(); });
}

void BM_PhysicsFacesSideBySide(benchmark::State& state) {
    Formulation general = GameFormulation(0);
    general.faceContacts = false;
    SideBySide(state, GameFormulation(0), general, [](GameScene& scene) { scene.PhysicsOnly(); });
}

void BM_PhysicsIslandsSideBySide(benchmark::State& state) {
    Formulation apart = GameFormulation(0);
    apart.solveIslandsApart = true;
    SideBySide(state, GameFormulation(0), apart, [](GameScene& scene) { scene.PhysicsOnly(); });
}

void BM_GameFrameSideBySide(benchmark::State& state) {
    SideBySide(state, GameFormulation(state.range(0)), kFormerPhysics, [](GameScene& scene) { scene.Frame(); });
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
// Argument: pieces per object on the new side; 0 is the game's setting.
BENCHMARK(BM_PhysicsSideBySide)->Unit(benchmark::kMicrosecond)->Iterations(100)->Arg(0)->Arg(8)->Arg(16);
BENCHMARK(BM_PhysicsBoxesSideBySide)->Unit(benchmark::kMicrosecond)->Iterations(100)->Arg(0);
BENCHMARK(BM_PhysicsFacesSideBySide)->Unit(benchmark::kMicrosecond)->Iterations(100)->Arg(0);
BENCHMARK(BM_PhysicsIslandsSideBySide)->Unit(benchmark::kMicrosecond)->Iterations(100)->Arg(0);
BENCHMARK(BM_GameFrameSideBySide)->Unit(benchmark::kMicrosecond)->Iterations(100)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
