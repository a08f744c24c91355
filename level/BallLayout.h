#pragma once
// Where the balls of a level object start: a centred square grid per layer, layers stacked along
// the maze axis between the front and back faces of the walls. Positions are in the maze node's
// local space, in placement order (layer by layer, row by row from the bottom, left to right).

#include <vector>

#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

struct BallGrid {
    int layers = 0;          // b: layers that fit between -wallLength and +wallLength
    int perLayer = 0;        // x: balls per layer
    int side = 0;            // n: the side of one layer's square grid
    engine::Vec3 origin{0.0f};  // o: the first grid position
};

// The layout values for `count` balls of size `ballSize`; layers 0 when no ball can be placed.
BallGrid ComputeBallGrid(int count, float ballSize, float wallLength);

// The start positions of `count` balls; empty when none fits (count < 1 or no layer fits).
std::vector<engine::Vec3> BallGridPositions(int count, float ballSize, float wallLength);

}  // namespace Quarrytone::Tumblewick
