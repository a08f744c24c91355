#pragma once
// The plate behind a maze that makes its play area a place: a slab shaped like the maze (a disc, a
// square, a triangle, with rounded corners) reaching a little past the outer wall, just behind
// the walls' back faces. The exit markers lie on it, and the shadows of walls and balls fall on
// it. Depths are along the maze axis (z), in the space the walls are built in.

#include <vector>

#include "level/LevelData.h"
#include "level/MazeSettings.h"
#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

class BackPlateGeometry {
public:
    // How far the plate reaches past the outer face of the outer wall: room for the exit arrows
    // and for the walls' shadows.
    static constexpr float kMargin = 0.8f;
    static constexpr float kThickness = 0.25f;

    // The plate's front face, 0.05 behind the walls' back faces (z = wallLength).
    static float FrontZ(const MazeSettings& settings) { return settings.wallLength + 0.05f; }
    static float BackZ(const MazeSettings& settings) { return FrontZ(settings) + kThickness; }
    // The exit markers, just in front of the plate.
    static float MarkerZ(const MazeSettings& settings) { return FrontZ(settings) - 0.01f; }
    // The plane shadows are cast onto: in front of the plate and the markers, behind every wall.
    static float ShadowZ(const MazeSettings& settings) { return FrontZ(settings) - 0.02f; }

    // The plate's outline (counter-clockwise seen along +z); empty for an unknown kind.
    static std::vector<engine::Vec2> Outline(LevelData::Type type, const MazeSettings& settings);
    // The farthest the plate reaches from the maze's axis, in the maze node's units (a triangle's
    // walls and plate sit in a container offset from it); 0 for an unknown kind.
    static float Reach(LevelData::Type type, const MazeSettings& settings);
};

}  // namespace Quarrytone::Tumblewick
