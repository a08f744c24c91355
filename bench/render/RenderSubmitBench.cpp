// CPU cost of submitting one frame of a level-sized scene (3 mazes of 500 wall pieces, 150
// balls, a sky) to the null back end, and the draw calls it takes (counter "draw_calls").
#include <benchmark/benchmark.h>

#include "bench/render/LevelScene.h"
#include "platform/core/Log.h"

namespace {

using benchscene::LevelScene;

// A steady frame: the active maze turns (as when the player drags), balls move, batches hold.
void BM_SubmitLevelFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    LevelScene level;
    for (auto _ : state) level.SteadyFrame();
    const engine::RenderStats& stats = level.Render().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["rebuilds"] = stats.batchRebuilds;
}
BENCHMARK(BM_SubmitLevelFrame)->Unit(benchmark::kMicrosecond);

// The same frame when one wall mesh changes every frame, so that its maze's batch is rebuilt.
void BM_SubmitLevelFrameWithRebuild(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    LevelScene level;
    for (auto _ : state) level.FrameWithRebuild();
    state.counters["draw_calls"] = level.Render().Stats().drawCalls;
    state.counters["rebuilds"] = level.Render().Stats().batchRebuilds;
}
BENCHMARK(BM_SubmitLevelFrameWithRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
