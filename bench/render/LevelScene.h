#pragma once
// The scene of the render benchmarks: a level-sized frame on the null back end, three mazes of 500
// wall pieces (each its own box mesh, one material per maze, so a maze is one merged batch), 150
// balls sharing one sphere mesh in two colours (instanced), a camera, a light and a sky.

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"

namespace benchscene {

class LevelScene {
public:
    LevelScene();  // builds the scene and renders one frame (the batches are built)
    // A steady frame: the active maze turns (as when the player drags), batches hold.
    void SteadyFrame();
    // A frame in which one wall mesh changed, so that its maze's batch is rebuilt.
    void FrameWithRebuild();
    engine::RenderSystem& Render() { return *render_; }
    engine::Scene& GetScene() { return engine_->GetScene(); }
    // The three maze nodes; the balls are children of the first.
    const std::vector<engine::Node*>& Mazes() const { return mazes_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderSystem* render_ = nullptr;
    std::vector<engine::Node*> mazes_;
    std::shared_ptr<engine::Mesh> firstPieceMesh_;
    std::vector<engine::Vec3> firstPieceVertices_;
    float angle_ = 0.0f;
};

}  // namespace benchscene
