#pragma once
// The root of a UI tree drawn over the screen. Canvas units are scaled from a reference
// resolution (1080 x 1920 by default) so that the layout fits both tall and wide screens.
// An overlay canvas has no camera; screen points convert to its rectangles directly.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 fits the width, 1 the height; the default 0.5 blends both (logarithmically).
    float matchWidthOrHeight = 0.5f;
    // Larger orders draw on top.
    int sortingOrder = 0;
    // None for a screen overlay.
    Camera* camera = nullptr;

    // Screen pixels per canvas unit for a screen of that pixel size.
    float ScaleFactor(Vec2 screenSize) const;
    // Canvas size in canvas units for a screen of that pixel size.
    Vec2 CanvasSize(Vec2 screenSize) const;
    // The canvas size for the engine's current screen.
    Vec2 CurrentSize() const;
    float CurrentScaleFactor() const;
};

}  // namespace engine
