#include "app/DesktopControls.h"

#include "game/GameManager.h"
#include "platform/core/Engine.h"

namespace app {

float DesktopControls::KeyTurnDegrees(const engine::InputState& input, float seconds, float degreesPerSecond) {
    using engine::Key;
    const bool left = input.KeyHeld(Key::Left) || input.KeyHeld(Key::A);
    const bool right = input.KeyHeld(Key::Right) || input.KeyHeld(Key::D);
    if (left == right) return 0.0f;
    // A positive turn about z is counter-clockwise for a viewer looking along +z.
    return (left ? 1.0f : -1.0f) * degreesPerSecond * seconds;
}

void DesktopControls::PreUpdate(engine::Engine& engine) {
    using Quarrytone::Tumblewick::GameManager;
    if (engine.QuitRequested() && !engine.Paused()) engine.SetPaused(true);
    if (!GameManager::Exists()) return;
    const float degrees = KeyTurnDegrees(engine.Input(), engine.Time().deltaTime, turnDegreesPerSecond);
    if (degrees != 0.0f) GameManager::Instance()->extraTurnDegrees += degrees;
}

void DesktopControls::EndFrame(engine::Engine& engine) {
    // A quit asked for during this frame's per-frame steps (the back key on a home screen).
    if (engine.QuitRequested() && !engine.Paused()) engine.SetPaused(true);
}

}  // namespace app
