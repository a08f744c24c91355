/*
 * Spreads the balls over the layers that fit between the walls' faces, in the smallest square grid
 * that holds a layer's share. The grid's numbers are worked out first, then walked until count is
 * reached, so the last layers may stay short or empty.
 */
#include "level/BallLayout.h"

#include <cmath>

namespace Quarrytone::Tumblewick {

BallGrid ComputeBallGrid(int count, float ballSize, float wallLength) {
    BallGrid grid;
    if (ballSize <= 0.0f) return grid;
    grid.layers = static_cast<int>(std::floor(2.0f * wallLength / ballSize));
    if (grid.layers < 1 || count < 1) {
        grid.layers = grid.layers < 1 ? 0 : grid.layers;
        return grid;
    }
    // With 10 balls of size 1 and wallLength 2 there are 4 layers of up to 3 balls on a side of 2,
    // starting at (-0.5, -0.5, 1.5); the layers get 3, 3, 3 and 1.
    grid.perLayer = static_cast<int>(std::ceil(static_cast<double>(count) / grid.layers));
    grid.side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(grid.perLayer))));
    const float half = ballSize * static_cast<float>(grid.side - 1) * 0.5f;
    grid.origin = {-half, -half, ballSize * static_cast<float>(grid.layers - 1) * 0.5f};
    return grid;
}

std::vector<engine::Vec3> BallGridPositions(int count, float ballSize, float wallLength) {
    std::vector<engine::Vec3> positions;
    const BallGrid grid = ComputeBallGrid(count, ballSize, wallLength);
    if (grid.layers < 1 || count < 1) return positions;
    positions.reserve(static_cast<std::size_t>(count));
    for (int h = 0; h < grid.layers && static_cast<int>(positions.size()) < count; ++h) {
        int inLayer = 0;
        for (int r = 0; r < grid.side && inLayer < grid.perLayer; ++r) {
            for (int c = 0; c < grid.side && inLayer < grid.perLayer; ++c) {
                if (static_cast<int>(positions.size()) >= count) return positions;
                positions.push_back(grid.origin + engine::Vec3(ballSize * c, ballSize * r, -ballSize * h));
                ++inLayer;
            }
        }
    }
    return positions;
}

}  // namespace Quarrytone::Tumblewick
