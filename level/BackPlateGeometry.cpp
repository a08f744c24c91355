#include "level/BackPlateGeometry.h"

#include "level/MazeOutline.h"

namespace Quarrytone::Tumblewick {

std::vector<engine::Vec2> BackPlateGeometry::Outline(LevelData::Type type, const MazeSettings& settings) {
    // A coarser circle than the exits' line: at 96 corners the rim is round at any screen size.
    const std::vector<engine::Vec2> line = MazeOutline::Of(type, settings, 96);
    return MazeOutline::RoundedOffset(line, settings.wallThickness + kMargin);
}

}  // namespace Quarrytone::Tumblewick
