#pragma once
// What the level tool checks levels against, taken from the game's content configuration as the
// game reads it (game/GameConfig): the tuning values (maze sizes, the ball counts the game
// reaches), the ball's size and the level list.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/GameTuning.h"

namespace Quarrytone::Tumblewick {

class GameConfig;

struct ToolConfig {
    GameTuning tuning;
    float ballSize = 0.25f;  // the ball template's size: grid spacing and diameter of a ball
    // Per level, its level files in stack order, as paths inside `contentFolder`.
    std::vector<std::vector<std::string>> levels;
    std::filesystem::path contentFolder;

    // Most balls a level object ever receives; every count from 1 to it can occur (a level object
    // resumed from a save receives the balls still in play).
    int MostBalls() const { return tuning.maxNumBalls > tuning.startingBalls ? tuning.maxNumBalls : tuning.startingBalls; }
    float BallRadius() const { return ballSize * 0.5f; }

    static ToolConfig FromGame(const GameConfig& game, std::filesystem::path contentFolder);
    // Reads game.json of `contentFolder` and the files it names, with the game's reader; nullopt
    // with the game's message (naming the file and the key) when the configuration is faulty.
    static std::optional<ToolConfig> Load(const std::filesystem::path& contentFolder, std::string* error);
};

}  // namespace Quarrytone::Tumblewick
