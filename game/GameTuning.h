#pragma once
// The GameManager's tuning values with their defaults: the one place they are written. The game,
// the menu and the level tool read content/game.json's "tuning" over these defaults through
// GameConfig, and the game scene hands them to the controller with GameManager::ApplyTuning.
// A new tuning value goes here (and into GameConfig's tuning reader, under the same key).

#include "level/MazeSettings.h"

namespace Quarrytone::Tumblewick {

struct GameTuning {
    // Screen shape, wall and maze sizes and the stack spacing, as the level builder takes them.
    MazeSettings maze;
    float rotationMultiplier = 1.0f;     // degrees of maze turn per degree of pointer turn
    // Degrees per second the active maze turns while a turn key is held (Left / A counter-clockwise
    // on screen, Right / D clockwise; keyboards only, a phone has none).
    float keyTurnDegreesPerSecond = 150.0f;
    int numLevelsBetweenAds = 3;         // interstitial cadence, in levels (at least 1)
    int startingBalls = 15;              // balls per level object in a new game; initial pool sizes
    int numLevelsTillBallIncrease = 10;  // level completions between two increases of the ball count
    int numBallsToIncrease = 15;         // balls added at each increase
    int maxNumBalls = 150;               // ceiling of the ball count

    bool operator==(const GameTuning&) const = default;
};

}  // namespace Quarrytone::Tumblewick
