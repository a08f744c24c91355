#pragma once
// Scales its node uniformly so that 3D content framed for a design screen shape keeps fitting the
// screen's width on narrower screens (a tall phone); on the design shape or wider it keeps scale 1.
// Follows the screen every frame, so a resized window is fitted at once. The scene sets the design
// shape from the tuning (GameTuning::maze), the one the mazes are sized for.

#include <algorithm>

#include "level/MazeSettings.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

class ScreenShapeFit : public engine::Component {
public:
    engine::Vec2 designAspectRatio = Quarrytone::Tumblewick::MazeSettings{}.designAspectRatio;  // width, height

    void Update() override {
        const engine::ScreenSize& screen = GetEngine().Screen();
        if (screen.width <= 0 || screen.height <= 0 || designAspectRatio.y <= 0.0f) return;
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        const float f = std::min(1.0f, aspect / (designAspectRatio.x / designAspectRatio.y));
        if (GetNode()->LocalScale().x != f) GetNode()->SetLocalScale(engine::Vec3(f));
    }
};
