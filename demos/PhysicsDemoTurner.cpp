/*
 * A press stores the pointer's direction as a reference, and each held frame turns the node by the
 * signed angle from the previous direction, so a drag adds up from small per-frame steps.
 */
#include "demos/PhysicsDemoTurner.h"

#include "game/Progression.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace demos {

void PhysicsDemoTurner::Update() {
    const engine::InputState& input = Input();
    const engine::ScreenSize& screen = GetEngine().Screen();
    const engine::Vec2 d = Quarrytone::Tumblewick::MouseVector(input.pointerPosition, screen.width, screen.height);
    if (input.pointerDown) {
        // A press re-bases the direction without turning, so a new drag does not jump by the angle
        // left over from the last one.
        lastDirection_ = d;
    } else if (input.pointerHeld) {
        const float angle = engine::SignedAngle(lastDirection_, d);
        lastDirection_ = d;
        GetNode()->RotateLocal({0.0f, 0.0f, 1.0f}, angle);
    }
}

}  // namespace demos
