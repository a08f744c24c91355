// CPU cost of submitting one frame of a level-sized scene (3 mazes of 500 wall pieces, 150
// balls, a sky) to the null back end, and the draw calls it takes (counter "draw_calls"); the
// same scene dressed as the game's play field (back plates, exit markers, wall and ball shadows,
// glossy balls) beside the plain one. For the two side by side in one run:
//   render_bench --benchmark_filter=Steady --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include "bench/render/LevelScene.h"
#include "bench/render/PlayFieldDressing.h"
#include "platform/core/Log.h"

namespace {

using benchscene::LevelScene;

// A steady frame: the active maze turns (as when the player drags), balls move, batches hold.
void SteadyFrames(benchmark::State& state, bool playField) {
    engine::Log::SetConsoleEnabled(false);
    LevelScene level;
    if (playField) {
        DressAsPlayField(level);
        level.SteadyFrame();  // the new plates' batches are built
    }
    for (auto _ : state) level.SteadyFrame();
    const engine::RenderStats& stats = level.Render().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["rebuilds"] = stats.batchRebuilds;
    state.counters["shadow_draws"] = stats.shadowDraws;
}
void BM_SubmitLevelFrame(benchmark::State& state) { SteadyFrames(state, false); }
void BM_SubmitPlayFieldFrame(benchmark::State& state) { SteadyFrames(state, true); }
BENCHMARK(BM_SubmitLevelFrame)->Unit(benchmark::kMicrosecond)->Name("Steady/plain");
BENCHMARK(BM_SubmitPlayFieldFrame)->Unit(benchmark::kMicrosecond)->Name("Steady/play_field");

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
