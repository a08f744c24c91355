#pragma once
// The scene of the physics benchmarks: 150 balls inside a 500-piece circular maze (five rings of
// wall pieces with gaps, two plates closing it front and back) that turns 2 degrees per physics
// step of 1/120 s. The piece corners and ball positions are given for a scene written directly
// against Bullet; TurningMaze builds the same scene through the engine layer.

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace benchscene {

constexpr float kStep = 1.0f / 120.0f;
constexpr float kTurnDegrees = 2.0f;
constexpr float kWallLength = 0.35f;  // walls span z from -kWallLength to +kWallLength
constexpr float kBall = 0.25f;        // ball diameter
constexpr int kBalls = 150;

// The eight corners of every wall piece, in the maze's local space.
std::vector<std::vector<engine::Vec3>> MazePieces();
// Ball start positions: two layers of a centred grid.
std::vector<engine::Vec3> BallPositions();

// The scene through the engine layer: every wall piece its own node and hull collider, the plates
// box colliders, all under one maze node; the balls are children of the maze too.
class TurningMaze {
public:
    TurningMaze();
    // Turns the maze and runs exactly one physics step.
    void Step();
    // A level change: the maze and its balls destroyed, a new one built and stepped once.
    void Rebuild();
    engine::Engine& Engine() { return *engine_; }
    engine::Node& Maze() { return *maze_; }

private:
    void Build();

    std::unique_ptr<engine::Engine> engine_;
    engine::Node* maze_ = nullptr;
};

}  // namespace benchscene
