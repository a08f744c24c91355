// One frame of the game in a real window, as a player waits for it: 540 x 960, 150 balls in the
// level object with the most wall pieces, the maze rocked by a drag around the screen centre; each
// iteration runs the frame (physics, logic, UI, the 3D pass with its resolve, the swap) and waits
// for the GL work to finish. Under Xvfb the GL is Mesa's software renderer (llvmpipe), so the
// figures follow the pixels and triangles drawn, not a phone's GPU.
//  - WindowedFrame/plain: the look before the play field, the same scene without back plates,
//    exit markers and shadows, with matte balls and without multisampling;
//  - WindowedFrame/play_field_no_msaa: the play field without multisampling;
//  - WindowedFrame/play_field: the game as it ships;
//  - WindowedFrame/after_new_context: the same frame right after the GL context was deleted and
//    made anew (a phone's context lost in the background): every shader, buffer, mesh copy,
//    multisample target and UI texture made again;
//  - WindowedFrame/after_low_memory: the same frame right after SDL_APP_LOWMEMORY freed the label
//    rasters, atlas pages, fonts and GPU copies of the UI: every label rasterised and uploaded again.
// Side by side in one run:
//   xvfb-run -a -s "-screen 0 1920x2400x24" env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
//     build/release/bench/window/window_bench --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "bench/game/LargestMaze.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowedGame.h"

namespace {

constexpr int kBalls = 150;
constexpr float kFrame = 1.0f / 60.0f;

const benchscene::LargestMaze& Largest() {
    static const benchscene::LargestMaze largest = benchscene::LargestMaze::Find();
    return largest;
}

// Takes the play field's look off the scene and rebuilds the level: walls without shadows, no
// plate or exit markers, matte balls without shadows.
void UsePlainLook(Quarrytone::Tumblewick::GameManager& game) {
    game.backPlateMaterial = nullptr;
    game.exitMarkerMaterial = nullptr;
    game.wallMaterial->castShadow = engine::ShadowKind::None;
    for (const auto& ball : game.ballMaterials) {
        ball->shading = engine::ShadingKind::Lit;
        ball->specular = 0.5f;
        ball->castShadow = engine::ShadowKind::None;
        ball->sphereImpostor = false;
    }
    game.Clear();
    game.StartLevel(Largest().level, Largest().object, kBalls);
}

// What happens before each measured frame.
enum class Disturbance { None, NewContext, LowMemory };

void WindowedFrames(benchmark::State& state, bool playField, int multisamples,
                    Disturbance disturbance = Disturbance::None) {
    engine::Log::SetConsoleEnabled(false);
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    testsupport::TempDir dir;
    Largest().WriteSave(dir.Path(), kBalls);
    engine::WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.vsync = false;
    std::string error;
    bool windowed = false;
    testsupport::WindowedGame game = testsupport::MakeWindowedGame(options, dir.Path().string(), 7, error, windowed, multisamples);
    if (!game.engine || !game.engine->LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName)) {
        state.SkipWithError(("no game window: " + error).c_str());
        return;
    }
    engine::Engine& engine = *game.engine;
    auto* manager = Quarrytone::Tumblewick::GameManager::Instance();
    if (!playField) UsePlainLook(*manager);

    float clock = 0.0f;
    const auto frame = [&] {
        clock += kFrame;
        const float angle = 90.0f + 25.0f * std::sin(clock * 1.5f);
        const engine::Vec2 p = autoplay::AutoPlayer::PointerOnCircle(engine.Screen().width, engine.Screen().height, 150.0f, angle);
        if (engine.Input().pointerHeld) engine.Input().MovePointer(p); else engine.Input().PressPointer(p);
        engine.RunFrame(kFrame);
        glFinish();
    };
    for (int i = 0; i < 120; ++i) frame();  // the balls settle
    for (auto _ : state) {
        if (disturbance == Disturbance::NewContext && !game.window->RecreateContext(engine, error)) {
            state.SkipWithError(("no new GL context: " + error).c_str());
            break;
        }
        if (disturbance == Disturbance::LowMemory) engine.ReleaseCaches();
        frame();
    }

    const engine::RenderStats& stats = engine::RenderSystem::Of(engine)->Stats();
    state.counters["balls_in_play"] = manager->numBallsTotal - manager->numBallsOut;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draw_calls"] = stats.drawCalls;
    state.SetLabel("level index " + std::to_string(Largest().level) + ", level object " + std::to_string(Largest().object));
    engine.Shutdown();
}

void BM_Plain(benchmark::State& state) { WindowedFrames(state, false, 0); }
void BM_PlayFieldNoMsaa(benchmark::State& state) { WindowedFrames(state, true, 0); }
void BM_PlayField(benchmark::State& state) { WindowedFrames(state, true, 4); }
void BM_AfterNewContext(benchmark::State& state) { WindowedFrames(state, true, 4, Disturbance::NewContext); }
void BM_AfterLowMemory(benchmark::State& state) { WindowedFrames(state, true, 4, Disturbance::LowMemory); }

BENCHMARK(BM_Plain)->Name("WindowedFrame/plain")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PlayFieldNoMsaa)->Name("WindowedFrame/play_field_no_msaa")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PlayField)->Name("WindowedFrame/play_field")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_AfterNewContext)->Name("WindowedFrame/after_new_context")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_AfterLowMemory)->Name("WindowedFrame/after_low_memory")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
