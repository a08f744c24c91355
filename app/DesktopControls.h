#pragma once
// A desktop convenience that leaves the phone behaviour alone: quitting (closing the window, or the
// back key on a home screen) first tells the scene the application is pausing, so everything saved
// on a pause is saved before the game ends. A phone pauses the application itself before it goes.
// The turn keys are the game's own input step; full screen (F11, Alt+Enter) and resizing are the
// window system's.

#include "platform/core/EngineSystem.h"

namespace app {

class DesktopControls : public engine::EngineSystem {
public:
    // A quit asked for while the events were read (the window closing), before the components' step.
    void PreUpdate(engine::Engine& engine) override;
    // A quit asked for during this frame's per-frame steps (the back key on a home screen).
    void EndFrame(engine::Engine& engine) override;
};

}  // namespace app
