#pragma once
// Keeps a built level's stack fitted to the screen: when the screen's size changes (a window
// resized, a phone turned), every level-object container takes the aspect scale of the new shape
// at once and its exit triggers keep world scale 1, so the maze in play, its balls and the mazes
// below fit the new screen in the next frame drawn, not from the next level. The level builder
// puts one on each "level-container" it builds; it goes with the level.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InputState.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quarrytone::Tumblewick {

class LevelScreenFit : public engine::Component {
public:
    engine::Vec2 designAspectRatio{9.0f, 16.0f};  // width, height
    std::vector<engine::Ref<engine::Node>> containers;  // scaled by the aspect scale f
    std::vector<engine::Ref<engine::Node>> triggers;    // scaled by 1 / f under their containers
    engine::ScreenSize fittedTo;  // the screen size the stack was scaled for

    // Scales the stack for `screen` and remembers it.
    void FitTo(const engine::ScreenSize& screen);
    // Fits the stack again when the screen's size differs from the one it was scaled for.
    void Update() override;
};

}  // namespace Quarrytone::Tumblewick
