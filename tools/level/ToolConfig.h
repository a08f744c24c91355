#pragma once
// The content configuration values the level tool checks levels against: the maze tuning values
// of the game's configuration ("tuning" in game.json), the ball's size ("ball"."size") and the
// ball counts the game reaches. A value the file leaves out keeps the game's class default.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "level/MazeSettings.h"

namespace Quarrytone::Tumblewick {

struct ToolConfig {
    MazeSettings maze;
    float ballSize = 0.25f;  // the ball template's size: grid spacing and diameter of a ball
    int startingBalls = 15;
    int maxNumBalls = 150;

    // Most balls a level object ever receives; every count from 1 to it can occur (a level object
    // resumed from a save receives the balls still in play).
    int MostBalls() const { return maxNumBalls > startingBalls ? maxNumBalls : startingBalls; }
    float BallRadius() const { return ballSize * 0.5f; }

    // Reads a configuration text; nullopt with a message naming `name` and the key when a value
    // has the wrong type or the text is not a JSON object.
    static std::optional<ToolConfig> Parse(std::string_view text, const std::string& name, std::string* error);
    static std::optional<ToolConfig> Load(const std::filesystem::path& path, std::string* error);
};

}  // namespace Quarrytone::Tumblewick
