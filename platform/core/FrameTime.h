#pragma once
// Time as the components see it. The engine fills it at the start of each frame and of each
// physics step; nothing inside a frame reads the wall clock.
//
// Two clocks run side by side. Game time is real time times the engine's time scale: the physics
// steps, the game's per-frame motion and sounds that follow game time use it, and a scale of 0
// stops them all where they are (an open popup in the game). Real (unscaled) time always runs:
// the UI's tweens and every routine wait on it, so popups animate while the game stands still.

#include <cstdint>

namespace engine {

struct FrameTime {
    float deltaTime = 0.0f;         // game time of this frame, seconds (the physics step inside FixedUpdate)
    float frameDeltaTime = 0.0f;    // real duration of this frame, seconds, unscaled, also inside FixedUpdate
    float fixedDeltaTime = 1.0f / 120.0f;  // the physics step, seconds of game time
    float timeScale = 1.0f;         // game seconds per real second in this frame; 0 while game time stands still
    double timeSinceStart = 0.0;    // real seconds since the application started (sum of frame times)
    double gameTimeSinceStart = 0.0;  // game seconds since the application started
    std::uint64_t frameCount = 0;   // frames begun so far
    bool inFixedStep = false;

    bool GameTimeStopped() const { return timeScale <= 0.0f; }
};

}  // namespace engine
