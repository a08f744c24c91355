#pragma once
// The physics demo's turning ring: turns its node about its local z axis by the angle the held
// pointer sweeps around the centre of the screen (counter-clockwise on screen is positive), once
// per frame, as the game turns its active maze.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace demos {

class PhysicsDemoTurner : public engine::Component {
public:
    void Update() override;

private:
    engine::Vec2 lastDirection_{0.0f};
};

}  // namespace demos
