/*
 * Compares mazes by moving wall middles with the turns and mirror images of the grid. Symmetries
 * tries each candidate transform and turns those that fit into lists of wall indices;
 * DifferingWalls then needs only these lists and the open state of the walls, no geometry. The
 * lists depend on the grid and its middle room, not on which walls are left out, so one set serves
 * for many mazes of a shape. DifferingShare puts the resulting count in proportion to the walls
 * built.
 */
#include "tools/level/MazeSimilarity.h"

#include <cmath>
#include <map>
#include <utility>

namespace Quarrytone::Tumblewick {

using engine::Vec2;

namespace {

struct Transform {
    float degrees = 0.0f;  // counter-clockwise turn, after the mirror
    bool mirror = false;   // x -> -x first
};

// Turns about the origin of the maze's frame, so a grid has to be centred there for its symmetries
// to be found.
Vec2 Apply(const Transform& t, Vec2 p) {
    if (t.mirror) p.x = -p.x;
    const float a = t.degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

std::vector<Transform> Candidates(const MazeModel& maze) {
    int turns = 1;
    switch (maze.Kind()) {
        case LevelData::Type::Circle: {
            // Sections: the number of ring walls on the outermost ring's row equals the section count.
            int sections = 0;
            for (const MazeModel::Wall& wall : maze.Walls()) {
                if (wall.table == MazeModel::Table::CircleRing && wall.a == 0) ++sections;
            }
            turns = sections > 0 ? sections : 1;
            break;
        }
        case LevelData::Type::Square: turns = 4; break;
        case LevelData::Type::Triangle: turns = 3; break;
    }
    std::vector<Transform> out;
    // The unmirrored turns come first and k = 0 is no turn, which puts the identity at the front.
    // A circle of 12 sections yields 24 candidates in steps of 30 degrees, a square 8 and a
    // triangle 6.
    for (int mirror = 0; mirror < 2; ++mirror) {
        for (int k = 0; k < turns; ++k) out.push_back({360.0f * static_cast<float>(k) / static_cast<float>(turns), mirror == 1});
    }
    return out;
}

bool Built(const MazeModel::Wall& wall) { return !wall.Open(); }

}  // namespace

std::vector<MazeSimilarity::Permutation> MazeSimilarity::Symmetries(const MazeModel& maze) {
    const std::vector<MazeModel::Wall>& walls = maze.Walls();
    // Wall middles on a fine grid; a moved middle is looked up in its cell and the cells around.
    float extent = 0.0f;
    for (const MazeModel::Wall& wall : walls) extent = std::max({extent, std::abs(wall.middle.x), std::abs(wall.middle.y)});
    // The tolerance follows the size of the maze: an extent of 10 gives cells of 0.01. The lower
    // bound of 1 keeps the cell above zero.
    const float cell = std::max(extent, 1.0f) * 1e-3f;
    const auto key = [cell](Vec2 p) {
        return std::pair<long, long>(std::lround(p.x / cell), std::lround(p.y / cell));
    };
    std::multimap<std::pair<long, long>, int> byMiddle;
    for (std::size_t w = 0; w < walls.size(); ++w) byMiddle.emplace(key(walls[w].middle), static_cast<int>(w));
    const auto find = [&](Vec2 p) {
        const auto [kx, ky] = key(p);
        int best = -1;
        float bestDistance = 2.0f * cell;
        // Rounding can put nearly equal points into neighbouring cells: with cells of 0.01, 0.0449
        // falls in cell 4 and 0.0451 in cell 5. Searching one cell around finds such pairs, and
        // the nearest middle closer than two cells wins.
        for (long dx = -1; dx <= 1; ++dx) {
            for (long dy = -1; dy <= 1; ++dy) {
                const auto range = byMiddle.equal_range({kx + dx, ky + dy});
                for (auto it = range.first; it != range.second; ++it) {
                    const float d = glm::length(walls[static_cast<std::size_t>(it->second)].middle - p);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = it->second;
                    }
                }
            }
        }
        return best;
    };

    std::vector<Permutation> out;
    for (const Transform& t : Candidates(maze)) {
        Permutation moved(walls.size(), -1);
        bool symmetric = true;
        for (std::size_t w = 0; w < walls.size() && symmetric; ++w) {
            const int to = find(Apply(t, walls[w].middle));
            // A miss is -1 and must be tested before it is used as an index. One failing wall
            // rejects the whole transform, and the partly filled list is dropped.
            symmetric = to >= 0 && walls[static_cast<std::size_t>(to)].inner == walls[w].inner;
            moved[w] = to;
        }
        if (symmetric) out.push_back(std::move(moved));
    }
    return out;
}

// Wall w of a is held against wall moved[w] of b, and the smallest count over the symmetries is
// returned: 0 when b is a turned or mirrored. The result is also -1 when no permutation has the
// right length.
int MazeSimilarity::DifferingWalls(const MazeModel& a, const MazeModel& b, const std::vector<Permutation>& symmetries) {
    if (a.Shape() != b.Shape() || a.Walls().size() != b.Walls().size()) return -1;
    int best = -1;
    for (const Permutation& moved : symmetries) {
        if (moved.size() != a.Walls().size()) continue;
        int differing = 0;
        for (std::size_t w = 0; w < moved.size(); ++w) {
            const MazeModel::Wall& wallA = a.Walls()[w];
            if (wallA.inner) continue;
            if (Built(wallA) != Built(b.Walls()[static_cast<std::size_t>(moved[w])])) ++differing;
        }
        if (best < 0 || differing < best) best = differing;
    }
    return best;
}

int MazeSimilarity::BuiltWalls(const MazeModel& maze) {
    int count = 0;
    for (const MazeModel::Wall& wall : maze.Walls()) count += Built(wall) ? 1 : 0;
    return count;
}

// With 40 and 44 walls built and 3 differing, the share is 3 / 42, about 0.07, which is under
// kRepeatShare. Two mazes without built walls give 0. The -1 of DifferingWalls must be sorted out
// beforehand, as it would come out as a negative share.
double MazeSimilarity::DifferingShare(int differing, int builtA, int builtB) {
    const double mean = 0.5 * static_cast<double>(builtA + builtB);
    return mean > 0.0 ? static_cast<double>(differing) / mean : 0.0;
}

}  // namespace Quarrytone::Tumblewick
