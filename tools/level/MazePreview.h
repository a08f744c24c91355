#pragma once
// `preview` of the level tool: the maze seen from the front (the player's view, x right, y up),
// white walls on dark blue, the walls left out on the outer border (the exits) in orange, and
// the starting grid of the largest ball count in yellow.

#include "platform/render/ImageFile.h"
#include "tools/level/MazeModel.h"
#include "tools/level/SoftRaster.h"
#include "tools/level/ToolConfig.h"

namespace Quarrytone::Tumblewick {

class MazePreview {
public:
    static constexpr Rgba8 kBackground{18, 26, 74, 255};
    static constexpr Rgba8 kWall{255, 255, 255, 255};
    static constexpr Rgba8 kExit{255, 140, 0, 255};
    static constexpr Rgba8 kBall{255, 220, 40, 255};

    // A square image of `size` pixels framing every wall (built or exit) with a small margin.
    static engine::ImageRgba Render(const MazeModel& maze, const ToolConfig& config, int size);
};

}  // namespace Quarrytone::Tumblewick
