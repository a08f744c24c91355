#pragma once
// Time as the components see it. The engine fills it at the start of each frame and of each
// physics step; nothing inside a frame reads the wall clock.

#include <cstdint>

namespace engine {

struct FrameTime {
    float deltaTime = 0.0f;         // this frame's duration, seconds (the physics step inside FixedUpdate)
    float frameDeltaTime = 0.0f;    // this frame's duration, seconds, also inside FixedUpdate
    float fixedDeltaTime = 1.0f / 120.0f;  // the physics step, seconds
    double timeSinceStart = 0.0;    // seconds since the application started (sum of frame times)
    std::uint64_t frameCount = 0;   // frames begun so far
    bool inFixedStep = false;
};

}  // namespace engine
