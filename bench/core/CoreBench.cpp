// Per-frame cost of the engine core: dispatching call-outs to many components, and heap
// allocations per frame in a steady scene whose components allocate nothing (the target is 0).
//
// Run: build/<dir>/bench/core/core_bench
// "per_component" is the frame time divided by the component count; "allocs_per_frame" counts
// operator new calls during the measured frames.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/core/CountingAllocator.h"
#include "platform/core/Engine.h"

namespace {

constexpr int kComponents = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class EmptyUpdate : public engine::Component {
public:
    void Update() override {}
};

class EmptyUpdateAndFixed : public engine::Component {
public:
    void Update() override {}
    void FixedUpdate() override {}
};

// Overrides no hook: the engine should not visit it at all per frame.
class NoHooks : public engine::Component {};

// Keeps a routine waiting every frame, once for the next frame and once for the frame's end.
class Ticking : public engine::Component {
public:
    long ticks = 0;
    void Start() override {
        StartRoutine(Tick(false));
        StartRoutine(Tick(true));
    }
    void Update() override { ++ticks; }

private:
    engine::Routine Tick(bool endOfFrame) {
        for (;;) {
            ++ticks;
            if (endOfFrame) {
                co_await engine::WaitEndOfFrame{};
            } else {
                co_await engine::WaitNextFrame{};
            }
        }
    }
};

engine::EngineSettings BenchSettings() {
    engine::EngineSettings s;
    s.randomSeed = 1;
    s.dataFolder = (std::filesystem::temp_directory_path() / "tumblewick-bench").string();
    return s;
}

// 100 parent nodes with 100 children each, one component of type C per child.
template <class C>
void Populate(engine::Scene& scene, int count) {
    engine::Node* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) parent = scene.CreateNode("group");
        scene.CreateNode("item", parent)->AddComponent<C>();
    }
}

template <class C>
void BM_FrameDispatch(benchmark::State& state) {
    engine::Engine engine(BenchSettings());
    Populate<C>(engine.GetScene(), kComponents);
    engine.RunFrame(kFrame);  // starts
    for (auto _ : state) engine.RunFrame(kFrame);
    state.counters["per_component"] = benchmark::Counter(
        kComponents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch<NoHooks>)->Name("FrameDispatch/NoHooks");
BENCHMARK(BM_FrameDispatch<EmptyUpdate>)->Name("FrameDispatch/EmptyUpdate");
// At 60 frames a second with a 1/120 s physics step: two fixed steps per frame.
BENCHMARK(BM_FrameDispatch<EmptyUpdateAndFixed>)->Name("FrameDispatch/EmptyUpdateAndFixed");

void BM_SteadyStateAllocations(benchmark::State& state) {
    engine::Engine engine(BenchSettings());
    Populate<EmptyUpdateAndFixed>(engine.GetScene(), kComponents / 2);
    Populate<Ticking>(engine.GetScene(), 100);
    Populate<NoHooks>(engine.GetScene(), kComponents / 2);
    // Warm up: starts, routine set-up and list capacities.
    for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);

    long long frames = 0;
    const long long before = HeapAllocationCount();
    for (auto _ : state) {
        engine.RunFrame(kFrame);
        ++frames;
    }
    const long long allocations = HeapAllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(allocations));
}
BENCHMARK(BM_SteadyStateAllocations);

}  // namespace

BENCHMARK_MAIN();
