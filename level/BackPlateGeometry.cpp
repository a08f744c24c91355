/*
 * Grows the outer wall's line into the plate's rim and measures how far that rim lies from the
 * maze axis.
 */
#include "level/BackPlateGeometry.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "level/MazeOutline.h"
#include "level/TriangleMazeGeometry.h"

namespace Quarrytone::Tumblewick {

std::vector<engine::Vec2> BackPlateGeometry::Outline(LevelData::Type type, const MazeSettings& settings) {
    // A coarser circle than the exits' line: at 96 corners the rim is round at any screen size.
    const std::vector<engine::Vec2> line = MazeOutline::Of(type, settings, 96);
    // wallThickness is counted from the wall's centre line, so it reaches the outer face, and
    // kMargin starts there.
    return MazeOutline::RoundedOffset(line, settings.wallThickness + kMargin);
}

float BackPlateGeometry::Reach(LevelData::Type type, const MazeSettings& settings) {
    // A triangle's outline is in container space; the offset moves its corners into the maze
    // node's space.
    const engine::Vec2 offset =
        type == LevelData::Type::Triangle
            ? engine::Vec2(TriangleMazeGeometry::ContainerOffset(TriangleMazeGeometry::MakeFrame(settings.triangleLevelSize)))
            : engine::Vec2(0.0f);
    float reach = 0.0f;
    for (const engine::Vec2& corner : Outline(type, settings)) reach = std::max(reach, glm::length(corner + offset));
    return reach;
}

}  // namespace Quarrytone::Tumblewick
