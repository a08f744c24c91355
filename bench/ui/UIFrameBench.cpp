// CPU cost of a UI frame (layout, routing, tweens, batching; headless, so no GL time) with 300
// elements (150 rounded images, 150 labels) and 50 running tweens, and the frame's draw calls
// against the target of at most distinct textures + 1 and no rasterisation when no text changed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/UIAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace {

using Quarrytone::UIAnimation;

// Owns the engine and builds the tree of 150 tiles with a label each; ui and changing point at
// objects the engine holds, so they are valid only as long as this struct lives. The constructor
// ends with one frame, and the benchmarks start counting from that state.
struct UIBenchScene {
    engine::Engine engine;
    engine::UISystem* ui = nullptr;
    engine::Text* changing = nullptr;

    static engine::EngineSettings Settings() {
        engine::EngineSettings s;
        s.screen = {1080, 2340};
        s.randomSeed = 1;
        s.dataFolder = (std::filesystem::temp_directory_path() / "tumblewick-ui-bench").string();
        return s;
    }

    UIBenchScene() : engine(Settings()) {
        engine::UISettings settings;
        settings.allowGl = false;
        ui = engine.AddSystem(std::make_unique<engine::UISystem>(settings));
        engine::Scene& scene = engine.GetScene();
        engine::Node* canvas = scene.CreateNode("canvas");
        canvas->AddComponent<engine::Canvas>();
        int tweens = 0;
        for (int i = 0; i < 150; ++i) {
            // Ten columns by fifteen rows: a pitch of 100 by 120 for tiles of 90 by 110 leaves
            // gaps of 10. Tile 149 lands in column 9, row 14, at (450, 780).
            const float x = -450.0f + 100.0f * static_cast<float>(i % 10);
            const float y = -900.0f + 120.0f * static_cast<float>(i / 10);
            engine::Node* tile = scene.CreateNode("tile", canvas);
            auto* rect = tile->AddComponent<engine::UIRect>();
            rect->SetAnchored({0.5f, 0.5f}, {x, y}, {90, 110});
            auto* image = tile->AddComponent<engine::Image>();
            image->cornerRadius = 12.0f;
            image->color = engine::Rgba(0.2f, 0.4f, 0.8f, 1.0f);

            engine::Node* labelNode = scene.CreateNode("label", tile);
            labelNode->AddComponent<engine::UIRect>()->SetFill();
            auto* label = labelNode->AddComponent<engine::Text>();
            label->fontSize = 36.0f;
            // The texts +0 to +149 all differ, so no two labels show the same string.
            label->SetText("+" + std::to_string(i));
            // Tile 0 takes the first tween, a position one, so this label gets no colour tween.
            if (i == 0) changing = label;

            // 50 tweens that never end: 25 positions, 25 label colours, ping-ponging.
            if (i % 3 == 0 && tweens < 50) {
                // Multiples of 3 from 0 to 147 give 50 tweens; even counts move a tile, odd ones
                // fade a label, so tile 0 moves, label 3 fades and tile 6 moves.
                UIAnimation* tween = (tweens % 2 == 0)
                                         ? UIAnimation::PositionY(rect, y, y + 40.0f, 0.7f)
                                         : UIAnimation::Color(label, engine::Rgba(1, 1, 1, 1), engine::Rgba(1, 0.8f, 0, 0.3f), 0.9f);
                tween->loopType = UIAnimation::LoopType::Reverse;
                tween->Play();
                ++tweens;
            }
        }
        // One more tween row to reach 50.
        for (engine::Node* tile : canvas->Children()) {
            if (tweens >= 50) break;
            UIAnimation* tween = UIAnimation::RotationZ(tile->GetComponent<engine::UIRect>(), 0.0f, 10.0f, 0.5f);
            tween->loopType = UIAnimation::LoopType::Reverse;
            tween->Play();
            ++tweens;
        }
        engine.RunFrame(1.0f / 60.0f);  // first frame rasterises every label
    }
};

// Counts come from the last frame run, while rasterisations is an average over the timed frames,
// worked out by the caller.
void Report(benchmark::State& state, const engine::UIStats& stats, double rasterisations) {
    state.counters["elements"] = stats.elements;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["textures"] = stats.textures;
    state.counters["drawCallTarget"] = stats.textures + 1;
    state.counters["rasterisationsPerFrame"] = rasterisations;
}

void BM_UIFrame300Elements50Tweens(benchmark::State& state) {
    // Set before the scene is built, so that start-up messages below Error stay out of the
    // benchmark's output.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    UIBenchScene scene;
    // Read after the constructor's frame, so the first rasterising of the 150 labels is not
    // charged to the timed frames.
    const std::uint64_t before = scene.ui->Stats().totalTextRasterisations;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        scene.engine.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    // With no iterations the divisor is 1, which gives 0 instead of a division by zero.
    const double raster = static_cast<double>(scene.ui->Stats().totalTextRasterisations - before) /
                          static_cast<double>(frames ? frames : 1);
    Report(state, scene.ui->Stats(), raster);
}
BENCHMARK(BM_UIFrame300Elements50Tweens)->Unit(benchmark::kMicrosecond);

// The same frame while one label changes its text every frame (a running score).
void BM_UIFrameWithOneChangingLabel(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    UIBenchScene scene;
    const std::uint64_t before = scene.ui->Stats().totalTextRasterisations;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        // frames grows by one per pass, so the string differs from the previous one each time
        // (SCORE: 0, then SCORE: 1). Building it is part of the measured time.
        scene.changing->SetText("SCORE: " + std::to_string(frames));
        scene.engine.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    const double raster = static_cast<double>(scene.ui->Stats().totalTextRasterisations - before) /
                          static_cast<double>(frames ? frames : 1);
    Report(state, scene.ui->Stats(), raster);
}
BENCHMARK(BM_UIFrameWithOneChangingLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
