// The turn keys: arrows and A / D turn the maze (Right / D clockwise on screen), opposite keys
// cancel, and the turn scales with the frame time.
#include <gtest/gtest.h>

#include "game/Progression.h"
#include "platform/core/Engine.h"
#include "platform/core/InputState.h"
#include "platform/core/Node.h"

namespace {

using engine::Key;
using Quarrytone::Tumblewick::KeyTurnDegrees;

TEST(KeyTurn, KeyTurnTable) {
    const struct {
        std::vector<Key> held;
        float expected;  // degrees for 0.1 s at 100 degrees per second
    } cases[] = {
        {{}, 0.0f},          {{Key::Left}, 10.0f},           {{Key::A}, 10.0f},
        {{Key::Right}, -10.0f}, {{Key::D}, -10.0f},          {{Key::Left, Key::Right}, 0.0f},
        {{Key::A, Key::D}, 0.0f}, {{Key::Left, Key::A}, 10.0f}, {{Key::F11}, 0.0f},
    };
    for (const auto& c : cases) {
        engine::InputState input;
        for (Key k : c.held) input.keyHeld[static_cast<std::size_t>(k)] = true;
        EXPECT_FLOAT_EQ(KeyTurnDegrees(input, 0.1f, 100.0f), c.expected)
            << "keys held: " << c.held.size();
    }
}

TEST(KeyTurn, RightTurnsTheMazeClockwiseAsThePlayerSeesIt) {
    // The player looks along +z with x to the right: clockwise carries the top of the maze right.
    engine::Engine engine;
    engine::Node* maze = engine.GetScene().CreateNode("maze");
    engine::InputState input;
    input.keyHeld[static_cast<std::size_t>(Key::Right)] = true;
    maze->RotateLocal({0.0f, 0.0f, 1.0f}, KeyTurnDegrees(input, 0.1f, 150.0f));
    const engine::Vec3 top = maze->TransformPoint({0.0f, 1.0f, 0.0f});
    EXPECT_GT(top.x, 0.2f);
    EXPECT_NEAR(top.y, std::cos(15.0f * 3.14159265f / 180.0f), 1e-4f);
}

}  // namespace
