#pragma once
// The root of a UI tree drawn over the screen. Canvas units are scaled from a reference
// resolution (1080 x 1920 by default) so that the layout fits both tall and wide screens.
// An overlay canvas has no camera; screen points convert to its rectangles directly.
//
// Canvas frame: origin at the bottom-left corner, x right, y up, in canvas units; the canvas is
// CanvasSize() units large. A canvas with a camera is placed in the world instead: its centre
// sits at its node's origin, one canvas unit per node-local unit, facing the camera's way; it is
// drawn and hit-tested through that camera.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera;

enum class CanvasScaleMode {
    // The reference rectangle always fits inside the screen: scale = min(width ratio, height
    // ratio). The canvas grows past the reference along the screen's longer side, so nothing laid
    // out for 1080 x 1920 is cut off on a taller phone or on a wide desktop window.
    Expand,
    // Blends fitting the width (0) and fitting the height (1) logarithmically by matchWidthOrHeight.
    MatchWidthOrHeight,
};

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    // Used by MatchWidthOrHeight: 0 fits the width, 1 the height; 0.5 blends both (logarithmically).
    float matchWidthOrHeight = 0.5f;
    // Larger orders draw on top.
    int sortingOrder = 0;
    // None for a screen overlay.
    Camera* camera = nullptr;

    // Screen pixels per canvas unit for a screen of that pixel size (1 for an empty screen or
    // reference).
    float ScaleFactor(Vec2 screenSize) const;
    // Canvas size in canvas units for a screen of that pixel size.
    Vec2 CanvasSize(Vec2 screenSize) const;
    // The canvas size for the engine's current screen.
    Vec2 CurrentSize() const;
    float CurrentScaleFactor() const;
    // The engine's current screen size in pixels.
    Vec2 CurrentScreenSize() const;

    // Join / leave the UI system's canvas list.
    void OnEnable() override;
    void OnDisable() override;

    // A copied canvas keeps a camera of its own template copy.
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace engine
