#pragma once
// Conversions from the window's event coordinates to the engine's screen pixels (the drawable
// size, origin at the bottom-left, y up). On high-DPI screens the window's size in points and
// its drawable size in pixels differ.

#include "platform/core/Math.h"

namespace engine {

struct WindowMetrics {
    int windowWidth = 1;  // points (what mouse events are measured in)
    int windowHeight = 1;
    int drawableWidth = 1;  // pixels
    int drawableHeight = 1;
};

// A mouse position in window points (origin top-left, y down) to screen pixels.
Vec2 MouseToScreen(const WindowMetrics& metrics, float x, float y);
// A touch position normalised to 0..1 over the window (origin top-left) to screen pixels.
Vec2 TouchToScreen(const WindowMetrics& metrics, float x, float y);

}  // namespace engine
