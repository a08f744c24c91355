/*
 * Lays out a maze of concentric rings and a block of balls, both as plain coordinates and as an
 * engine scene. The coordinates are in the maze's own frame, so other code can build the same
 * setup without nodes. In the scene, walls, end plates and balls are all children of one maze
 * node; a step turns that node and then runs one frame.
 */
#include "bench/physics/TurningMaze.h"

#include <cmath>
#include <filesystem>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"

namespace benchscene {

using engine::Vec3;

namespace {

constexpr int kRings = 5;
constexpr int kSlotsPerRing = 104;  // 4 left open per ring: 500 pieces
constexpr float kPi = 3.14159265358979f;

}  // namespace

std::vector<std::vector<Vec3>> MazePieces() {
    std::vector<std::vector<Vec3>> pieces;
    for (int ring = 0; ring < kRings; ++ring) {
        // Inner radii run from 2 to 6 and each wall is 0.5 thick, which leaves a corridor of 0.5
        // between rings.
        const float r = 2.0f + static_cast<float>(ring), r2 = r + 0.5f;
        for (int i = 0; i < kSlotsPerRing; ++i) {
            // Skips slots 13, 39, 65 and 91, so the gaps are a quarter turn apart and line up
            // across the rings.
            if (i % 26 == 13) continue;  // gaps
            const float a0 = 2 * kPi * static_cast<float>(i) / kSlotsPerRing;
            // The end angle of one slot is the start angle of the next, so neighbouring pieces
            // meet without a crack.
            const float a1 = 2 * kPi * static_cast<float>(i + 1) / kSlotsPerRing;
            std::vector<Vec3> c;
            for (float z : {-kWallLength, kWallLength}) {
                c.push_back({r2 * std::cos(a1), r2 * std::sin(a1), z});
                c.push_back({r2 * std::cos(a0), r2 * std::sin(a0), z});
                c.push_back({r * std::cos(a0), r * std::sin(a0), z});
                c.push_back({r * std::cos(a1), r * std::sin(a1), z});
            }
            pieces.push_back(std::move(c));
        }
    }
    return pieces;
}

std::vector<Vec3> BallPositions() {
    std::vector<Vec3> out;
    // Two layers in rows of nine. With 150 balls a layer holds 75: ball 74 gets column 2 of row 8,
    // and ball 75 starts the second layer. The layer centres lie half a ball either side of z = 0.
    const int perLayer = kBalls / 2, side = 9;
    for (int k = 0; k < kBalls; ++k) {
        const int h = k / perLayer, cell = k % perLayer;
        out.push_back({kBall * (static_cast<float>(cell % side) - 4.0f), kBall * (static_cast<float>(cell / side) - 4.0f),
                       kBall * (0.5f - static_cast<float>(h))});
    }
    return out;
}

TurningMaze::TurningMaze() {
    const auto dir = std::filesystem::temp_directory_path() / "tw_physics_bench";
    // The fixed step equals the frame time passed to RunFrame, which is what makes one frame one
    // physics step.
    engine_ = std::make_unique<engine::Engine>(engine::EngineSettings{.fixedDeltaTime = kStep, .dataFolder = dir.string()});
    engine::PhysicsWorld::Install(*engine_);
    Build();
}

void TurningMaze::Build() {
    engine::Scene& scene = engine_->GetScene();
    maze_ = scene.CreateNode("main-level-obj");
    for (auto& corners : MazePieces()) {
        engine::Node* piece = scene.CreateNode("wall-piece", maze_);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(corners);
        piece->AddComponent<engine::MeshCollider>()->mesh = mesh;
    }
    for (float z : {kWallLength + 0.5f, -0.5f - kWallLength}) {
        engine::Node* plate = scene.CreateNode("edge-collider", maze_);
        plate->SetLocalPosition({0, 0, z});
        plate->AddComponent<engine::BoxCollider>()->size = {17.5f, 17.5f, 1.0f};
    }
    for (const Vec3& p : BallPositions()) {
        // As a child of the maze a ball turns with it, which the direct Bullet version imitates
        // when it carries its balls.
        engine::Node* ball = scene.CreateNode("ball", maze_);
        ball->SetLocalPosition(p);
        ball->SetLocalScale(Vec3(kBall));
        ball->AddComponent<engine::SphereCollider>();
        ball->AddComponent<engine::RigidBody>();
    }
}

void TurningMaze::Step() {
    // Turned before the frame runs, so the step already works with the new wall positions.
    maze_->RotateLocal({0, 0, 1}, kTurnDegrees);
    engine_->RunFrame(kStep);  // exactly one physics step
}

void TurningMaze::Rebuild() {
    // Everything Build creates hangs under this node, so destroying it clears the whole scene. The
    // pointer must not be used again until Build has replaced it.
    maze_->Destroy();
    engine_->RunFrame(kStep);  // destruction ends the frame
    Build();
    engine_->RunFrame(kStep);
}

}  // namespace benchscene
