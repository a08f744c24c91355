/*
 * Scales window positions to drawable pixels and flips y; a window size of zero falls back to
 * scale 1.
 */
#include "platform/window/PointerMapping.h"

namespace engine {

Vec2 MouseToScreen(const WindowMetrics& m, float x, float y) {
    const float sx = m.windowWidth > 0 ? static_cast<float>(m.drawableWidth) / static_cast<float>(m.windowWidth) : 1.0f;
    const float sy = m.windowHeight > 0 ? static_cast<float>(m.drawableHeight) / static_cast<float>(m.windowHeight) : 1.0f;
    // Window 800x600, drawable 1600x1200: mouse (100, 150) becomes (200, 900).
    return {x * sx, static_cast<float>(m.drawableHeight) - y * sy};
}

Vec2 TouchToScreen(const WindowMetrics& m, float x, float y) {
    return {x * static_cast<float>(m.drawableWidth), (1.0f - y) * static_cast<float>(m.drawableHeight)};
}

}  // namespace engine
