#pragma once
// The pointer as a player uses it, through the UI's hit testing: whatever lies on top where the
// pointer goes down takes the press. Header-only, for the scene tests of both scenes.

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"

namespace testsupport {

// The centre of a node's rectangle on the screen, in pixels.
inline engine::Vec2 ScreenCentreOf(const engine::Node& node) {
    const engine::UIRect* rect = node.GetComponent<engine::UIRect>();
    if (!rect) return engine::Vec2(0.0f);
    const auto corners = engine::UIGeometry::ScreenCorners(*rect);
    return 0.25f * (corners[0] + corners[1] + corners[2] + corners[3]);
}

// A tap: the pointer goes down at `position` in one frame and comes up in the next.
inline void TapAt(engine::Engine& engine, engine::Vec2 position, float frameSeconds) {
    engine.Input().PressPointer(position);
    engine.RunFrame(frameSeconds);
    engine.Input().ReleasePointer();
    engine.RunFrame(frameSeconds);
}

// A drag: down at `from`, then `steps` frames moving evenly to `to`, then up there.
inline void DragFromTo(engine::Engine& engine, engine::Vec2 from, engine::Vec2 to, int steps, float frameSeconds) {
    engine.Input().PressPointer(from);
    engine.RunFrame(frameSeconds);
    for (int i = 1; i <= steps; ++i) {
        engine.Input().MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        engine.RunFrame(frameSeconds);
    }
    engine.Input().ReleasePointer();
    engine.RunFrame(frameSeconds);
}

}  // namespace testsupport
