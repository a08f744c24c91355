#pragma once
// Where a built maze can be left: the stretches of its outer wall's line (MazeOutline) that no
// built wall piece covers. Found from the pieces themselves, so it shows what the player meets,
// whatever the level file says.

#include <vector>

#include "level/WallPieceMesh.h"
#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

struct ExitOpening {
    std::vector<engine::Vec2> path;     // points along the wall's line across the opening, in outline order
    std::vector<engine::Vec2> normals;  // the outline's outward normal at each point of path
    engine::Vec2 centre{0.0f};          // halfway along the opening
    engine::Vec2 outward{0.0f};         // unit, out of the maze across the opening
    float width = 0.0f;                 // length along the wall's line
};

class ExitOpenings {
public:
    // The openings of `outline` (closed, convex, counter-clockwise) among the cross-sections of
    // `walls` (their c1..c4), sampled every `step` along the outline; openings narrower than
    // `minWidth` (a seam between two pieces, not a way out) are left out. In outline order,
    // starting from its first corner; an opening across that corner is one opening.
    static std::vector<ExitOpening> Find(const std::vector<engine::Vec2>& outline, const std::vector<WallCorners>& walls,
                                         float step = 0.05f, float minWidth = 0.2f);

    // Whether the cross-section of a piece covers a point (its edge included).
    static bool Covers(const WallCorners& wall, engine::Vec2 point);
};

}  // namespace Quarrytone::Tumblewick
