/*
 * Converts between screen pixels and canvas units, and keeps the canvas on the UI system's list
 * while it is enabled. Canvas sizes come from ScaleFactor: CanvasSize divides the screen by it,
 * and the calls for the current screen feed it the engine's size. Nothing is cached, so a resized
 * screen shows in the next call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

namespace engine {

float Canvas::ScaleFactor(Vec2 screenSize) const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(widthRatio, heightRatio);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    // Averaging logarithms lets opposite ratios cancel: width ratio 2, height ratio 0.5 and match
    // 0.5 give logs 1 and -1, whose middle is 0, a scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::OnEnable() {
    if (UISystem* system = UISystem::Of(GetEngine())) system->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (UISystem* system = UISystem::Of(GetEngine())) system->UnregisterCanvas(*this);
}

Vec2 Canvas::CanvasSize(Vec2 screenSize) const { return screenSize / ScaleFactor(screenSize); }

Vec2 Canvas::CurrentScreenSize() const {
    const ScreenSize& screen = GetEngine().Screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

Vec2 Canvas::CurrentSize() const { return CanvasSize(CurrentScreenSize()); }

float Canvas::CurrentScaleFactor() const { return ScaleFactor(CurrentScreenSize()); }

void Canvas::RemapReferences(const CloneMap& map) { camera = map.Remap(camera); }

}  // namespace engine
