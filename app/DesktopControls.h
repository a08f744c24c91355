#pragma once
// Desktop conveniences that leave the phone behaviour alone:
//  - the arrow keys and A / D turn the active maze as a drag would (Right / D clockwise on
//    screen), through GameManager::extraTurnDegrees, set before the components' per-frame step;
//  - quitting (closing the window, or the back key on a home screen) first tells the scene the
//    application is pausing, so everything saved on a pause is saved before the game ends.
// Full screen (F11, Alt+Enter) and resizing are the window system's.

#include "platform/core/EngineSystem.h"

namespace engine {
struct InputState;
}

namespace app {

class DesktopControls : public engine::EngineSystem {
public:
    float turnDegreesPerSecond = 150.0f;

    void PreUpdate(engine::Engine& engine) override;
    void EndFrame(engine::Engine& engine) override;

    // The maze turn the held keys ask for in a frame of `seconds`, in degrees about the maze's z
    // axis (negative: clockwise as the player sees it). Opposite keys cancel.
    static float KeyTurnDegrees(const engine::InputState& input, float seconds, float degreesPerSecond);
};

}  // namespace app
