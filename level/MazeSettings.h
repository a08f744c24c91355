#pragma once
// The tuning values the level builder sizes every maze with (world units unless noted), with their
// defaults. They are part of the game's tuning (game/GameTuning.h), read from content/game.json.

#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

struct MazeSettings {
    float wallThickness = 0.25f;             // half the thickness of a wall
    float wallLength = 0.35f;                // walls span z from -wallLength to +wallLength
    float circleLevelSize = 6.0f;            // radius of a circle maze's outermost ring
    float circleInnerSize = 1.0f;            // radius of its innermost ring
    float circleSmoothness = 10.0f;          // straight pieces per ring section (may be fractional)
    float squareLevelSize = 5.0f;            // half the side of a square maze
    float triangleLevelSize = 5.0f;          // half the base of a triangle maze
    float spaceBetweenLevelObjects = 15.0f;  // vertical distance between neighbouring level objects
    engine::Vec2 designAspectRatio{9.0f, 16.0f};  // screen shape (width, height) the mazes are sized for

    bool operator==(const MazeSettings&) const = default;
};

}  // namespace Quarrytone::Tumblewick
