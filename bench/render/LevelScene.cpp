/*
 * Fills an engine that has a headless render system with three mazes, balls, a camera, a light and
 * a sky, then offers two kinds of frame to measure. The constructor does the groundwork for both:
 * it runs one whole engine frame and keeps a copy of the first wall piece's vertices. After that
 * the two frame methods call the renderer directly, so engine work outside Render stays out of the
 * figures.
 */
#include "bench/render/LevelScene.h"

#include <filesystem>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace benchscene {

using namespace engine;

LevelScene::LevelScene() {
    EngineSettings settings;
    settings.dataFolder = (std::filesystem::temp_directory_path() / "tw-render-bench").string();
    engine_ = std::make_unique<Engine>(settings);
    render_ = engine_->AddSystem(RenderSystem::MakeHeadless());
    Scene& scene = engine_->GetScene();
    Node* cam = scene.CreateNode("main-camera");
    cam->SetLocalPosition({0, 0, -20});
    cam->AddComponent<Camera>();
    scene.CreateNode("light")->AddComponent<Light>();
    render_->Settings().skyMaterial = Material::MakeSky({0, 0, 1}, {1, 1, 1});

    auto wall = Material::MakeLit({1, 1, 1});
    auto ball = MakeSphereMesh(0.3f);
    std::vector<std::shared_ptr<Material>> colours = {Material::MakeLit({1, 0, 0}, 0.5f),
                                                      Material::MakeLit({0, 1, 0}, 0.5f)};
    for (int m = 0; m < 3; ++m) {
        Node* maze = scene.CreateNode("maze");
        maze->SetLocalPosition({0, -8.0f * static_cast<float>(m), 0});
        mazes_.push_back(maze);
        for (int i = 0; i < 500; ++i) {
            Node* piece = scene.CreateNode("wall-piece", maze);
            // 500 steps of 0.72 degrees make one full turn, so each piece of a maze has its own
            // rotation.
            piece->SetLocalEulerAngles({0, 0, static_cast<float>(i) * 0.72f});
            piece->SetLocalPosition({static_cast<float>(i % 25) * 0.3f, static_cast<float>(i / 25) * 0.3f, 0});
            auto mesh = MakeBoxMesh({0.3f, 0.1f, 1.0f});
            // Kept for FrameWithRebuild; it belongs to piece 0 of maze 0 alone, so changing it
            // touches no other piece's mesh.
            if (!firstPieceMesh_) firstPieceMesh_ = mesh;
            piece->AddComponent<MeshFilter>()->mesh = mesh;
            piece->AddComponent<MeshRenderer>()->SetMaterial(wall);
        }
    }
    for (int b = 0; b < 150; ++b) {
        Node* n = scene.CreateNode("ball", mazes_[0]);
        n->SetLocalPosition({static_cast<float>(b % 12) * 0.5f, static_cast<float>(b / 12) * 0.5f, 0});
        n->AddComponent<MeshFilter>()->mesh = ball;
        n->AddComponent<MeshRenderer>()->SetMaterial(colours[static_cast<std::size_t>(b % 2)]);
    }
    engine_->RunFrame(1.0f / 60.0f);  // builds the batches
    firstPieceVertices_ = firstPieceMesh_->Vertices();
}

void LevelScene::SteadyFrame() {
    mazes_[0]->SetLocalEulerAngles({0, 0, angle_ += 1.0f});
    render_->Render(*engine_);
}

void LevelScene::FrameWithRebuild() {
    // Writes back the same vertices: the mesh counts as changed while its shape stays the same.
    firstPieceMesh_->SetVertices(firstPieceVertices_);
    render_->Render(*engine_);
}

}  // namespace benchscene
