#pragma once
// `generate` of the level tool: a random maze of a chosen kind and size from a seed, as the text
// of a level file. Every room of the grid is joined to the start room by exactly one path (a
// spanning tree grown from the start room), unless loops are asked for (extra openings between
// rooms already joined, so some rooms can be reached two ways), and one to six walls of the outer
// border are left out as exits, chosen among the rooms at the asked reach of the tree (by default
// the farthest from the start). The same request always gives the same file.

#include <cstdint>
#include <optional>
#include <string>

#include "level/LevelData.h"
#include "level/MazeSettings.h"

namespace Quarrytone::Tumblewick {

struct MazeRequest {
    LevelData::Type kind = LevelData::Type::Circle;
    // circle: numInnerRings, numStraightWalls; square: gridMiddleSize, gridOuterSize;
    // triangle: innerTriangleSize, numOuterTriangles.
    int first = 0;
    int second = 0;
    std::uint32_t seed = 1;
    int exits = 0;       // 1 to kMostExits; 0 lets the seed choose 1 to 3
    // 0 grows the tree from a random room each step (many short branches); 1 always from the
    // newest room (long winding corridors).
    float twist = 0.75f;
    // Where along the tree the exits lie: 1 at the rooms deepest from the start (the longest ways
    // out), 0.5 half as deep, 0 at the border rooms nearest the start.
    float reach = 1.0f;
    int loops = 0;       // extra openings between rooms already joined, at random
};

class MazeGenerator {
public:
    static constexpr int kMostExits = 6;

    // The level file text; nullopt with the reason in `error` for a size the game refuses or a
    // maze without a start room or border.
    static std::optional<std::string> Generate(const MazeRequest& request, const MazeSettings& settings, std::string* error);
};

}  // namespace Quarrytone::Tumblewick
