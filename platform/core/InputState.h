#pragma once
// The input of one frame: the primary pointer (mouse button 0 or the first touch), the back key,
// a few desktop keys and the screen size. Filled by the window layer each frame, or by tests.

#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

enum class Key : std::uint8_t { Left, Right, A, D, F11, Enter, Alt, Escape, Count };

struct InputState {
    // Primary pointer, in pixels with the origin at the bottom-left of the screen, y up.
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;  // is down (also in the frame it went down)
    bool pointerUp = false;    // went up this frame
    Vec2 pointerPosition{0.0f};

    bool backPressed = false;  // the back key (Escape, Android back) went down this frame
    bool quitRequested = false;

    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown{};

    bool KeyHeld(Key k) const { return keyHeld[static_cast<std::size_t>(k)]; }
    bool KeyDown(Key k) const { return keyDown[static_cast<std::size_t>(k)]; }

    // Clears the per-frame edges (went down / up) before the next frame's events.
    void BeginFrame() {
        pointerDown = false;
        pointerUp = false;
        backPressed = false;
        keyDown.fill(false);
    }
    // Scripted pointer helpers for tests and the autoplay mode.
    void PressPointer(Vec2 position) {
        pointerDown = !pointerHeld;
        pointerHeld = true;
        pointerPosition = position;
    }
    void MovePointer(Vec2 position) { pointerPosition = position; }
    void ReleasePointer() {
        pointerUp = pointerHeld;
        pointerHeld = false;
    }
};

// The drawable screen size in pixels.
struct ScreenSize {
    int width = 540;
    int height = 960;
};

}  // namespace engine
