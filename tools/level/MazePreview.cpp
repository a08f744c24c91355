/*
 * Fits the built walls and the exits into a square image and paints them as filled quads, with the
 * balls on top. Render first grows a bounding box over the outlines, then derives a single scale
 * from its longer side, so shapes are not stretched and the shorter side is centred.
 */
#include "tools/level/MazePreview.h"

#include <algorithm>

#include "level/BallLayout.h"

namespace Quarrytone::Tumblewick {

using engine::Vec2;

engine::ImageRgba MazePreview::Render(const MazeModel& maze, const ToolConfig& config, int size) {
    const std::vector<const MazeModel::Wall*> exits = maze.Exits();
    const std::vector<MazeModel::Quad> built = maze.BuiltPieces();

    // Starting from a box of 2 by 2 keeps the extent at 3 or more once the margin is added, so the
    // division below works even without walls.
    Vec2 lo(-1.0f), hi(1.0f);
    const auto include = [&](const MazeModel::Quad& quad) {
        for (const Vec2& p : quad) lo = glm::min(lo, p), hi = glm::max(hi, p);
    };
    for (const MazeModel::Quad& quad : built) include(quad);
    for (const MazeModel::Wall* exit : exits) {
        for (const MazeModel::Quad& quad : exit->pieces) include(quad);
    }
    const float margin = 0.5f;
    lo -= Vec2(margin), hi += Vec2(margin);
    // Walls from -3 to 3 give an extent of 7 with the margin; at 700 pixels the scale is 100, and
    // point (1, 1) lands on pixel (450, 250).
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    const float scale = static_cast<float>(size) / extent;
    const Vec2 centre = (lo + hi) * 0.5f;
    const float half = static_cast<float>(size) * 0.5f;
    // World (x right, y up) to pixels (x right, y down), centred.
    const auto toPixel = [&](Vec2 p) { return Vec2(half + (p.x - centre.x) * scale, half - (p.y - centre.y) * scale); };
    const auto fill = [&](SoftRaster& raster, const MazeModel::Quad& quad, Rgba8 colour) {
        raster.FillConvex({toPixel(quad[0]), toPixel(quad[1]), toPixel(quad[2]), toPixel(quad[3])}, colour);
    };

    // Later shapes overwrite earlier ones, so built walls cover the ends of exits where they
    // overlap.
    SoftRaster raster(size, size, kBackground);
    for (const MazeModel::Wall* exit : exits) {
        for (const MazeModel::Quad& quad : exit->pieces) fill(raster, quad, kExit);
    }
    for (const MazeModel::Quad& quad : built) fill(raster, quad, kWall);
    for (const engine::Vec3& p : BallGridPositions(config.MostBalls(), config.ballSize, config.tuning.maze.wallLength)) {
        raster.FillDisc(toPixel(Vec2(p)), config.BallRadius() * scale, kBall);
    }
    return raster.Image();
}

}  // namespace Quarrytone::Tumblewick
