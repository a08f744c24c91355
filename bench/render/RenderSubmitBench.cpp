// CPU cost of submitting one frame of a level-sized scene (3 mazes of 500 wall pieces, 150
// balls, a sky) to the null back end, and the draw calls it takes (counter "draw_calls").
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderSystem.h"

namespace {

using namespace engine;

struct LevelScene {
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    std::vector<Node*> mazes;
    std::shared_ptr<Mesh> firstPieceMesh;

    LevelScene() {
        EngineSettings settings;
        settings.dataFolder = (std::filesystem::temp_directory_path() / "tw-render-bench").string();
        engine = std::make_unique<Engine>(settings);
        render = engine->AddSystem(RenderSystem::MakeHeadless());
        Scene& scene = engine->GetScene();
        Node* cam = scene.CreateNode("main-camera");
        cam->SetLocalPosition({0, 0, -20});
        cam->AddComponent<Camera>();
        scene.CreateNode("light")->AddComponent<Light>();
        render->Settings().skyMaterial = Material::MakeSky({0, 0, 1}, {1, 1, 1});

        auto wall = Material::MakeLit({1, 1, 1});
        auto ball = MakeSphereMesh(0.3f);
        std::vector<std::shared_ptr<Material>> colours = {Material::MakeLit({1, 0, 0}, 0.5f),
                                                          Material::MakeLit({0, 1, 0}, 0.5f)};
        for (int m = 0; m < 3; ++m) {
            Node* maze = scene.CreateNode("maze");
            maze->SetLocalPosition({0, -8.0f * static_cast<float>(m), 0});
            mazes.push_back(maze);
            for (int i = 0; i < 500; ++i) {
                Node* piece = scene.CreateNode("wall-piece", maze);
                piece->SetLocalEulerAngles({0, 0, static_cast<float>(i) * 0.72f});
                piece->SetLocalPosition({static_cast<float>(i % 25) * 0.3f, static_cast<float>(i / 25) * 0.3f, 0});
                auto mesh = MakeBoxMesh({0.3f, 0.1f, 1.0f});
                if (!firstPieceMesh) firstPieceMesh = mesh;
                piece->AddComponent<MeshFilter>()->mesh = mesh;
                piece->AddComponent<MeshRenderer>()->SetMaterial(wall);
            }
        }
        for (int b = 0; b < 150; ++b) {
            Node* n = scene.CreateNode("ball", mazes[0]);
            n->SetLocalPosition({static_cast<float>(b % 12) * 0.5f, static_cast<float>(b / 12) * 0.5f, 0});
            n->AddComponent<MeshFilter>()->mesh = ball;
            n->AddComponent<MeshRenderer>()->SetMaterial(colours[static_cast<std::size_t>(b % 2)]);
        }
        engine->RunFrame(1.0f / 60.0f);  // builds the batches
    }
};

// A steady frame: the active maze turns (as when the player drags), balls move, batches hold.
void BM_SubmitLevelFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    LevelScene level;
    float angle = 0.0f;
    for (auto _ : state) {
        level.mazes[0]->SetLocalEulerAngles({0, 0, angle += 1.0f});
        level.render->Render(*level.engine);
    }
    const RenderStats& stats = level.render->Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["rebuilds"] = stats.batchRebuilds;
}
BENCHMARK(BM_SubmitLevelFrame)->Unit(benchmark::kMicrosecond);

// The same frame when one wall mesh changes every frame, so that its maze's batch is rebuilt.
void BM_SubmitLevelFrameWithRebuild(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    LevelScene level;
    std::vector<Vec3> vertices = level.firstPieceMesh->Vertices();
    for (auto _ : state) {
        level.firstPieceMesh->SetVertices(vertices);
        level.render->Render(*level.engine);
    }
    state.counters["draw_calls"] = level.render->Stats().drawCalls;
    state.counters["rebuilds"] = level.render->Stats().batchRebuilds;
}
BENCHMARK(BM_SubmitLevelFrameWithRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
