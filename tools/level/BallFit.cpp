/*
 * Tests the starting balls against the maze, one count after another. Check takes the positions
 * for a count, drops their third coordinate, and compares them with the start room and, through
 * DistanceToQuad, with the built pieces. The first count that holds a bad ball ends the search, so
 * the result describes the smallest count that fails.
 */
#include "tools/level/BallFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "level/BallLayout.h"

namespace Quarrytone::Tumblewick {

using engine::Vec2;

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // The clamp keeps the nearest point on the segment: for a (0,0), b (4,0), p (6,0), t is 24/16,
    // cut to 1, and the distance is 2. A zero-length segment is measured from a, which avoids
    // dividing by zero.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

float BallFit::DistanceToQuad(Vec2 p, const MazeModel::Quad& quad) {
    bool anyPositive = false, anyNegative = false;
    float best = std::numeric_limits<float>::max();
    for (std::size_t e = 0; e < 4; ++e) {
        const Vec2 a = quad[e], b = quad[(e + 1) % 4];
        const float side = Cross(b - a, p - a);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
        best = std::min(best, DistanceToSegment(p, a, b));
    }
    // Inside a convex quad the four cross products share one sign, whichever way it winds; mixed
    // signs mean p is outside. For the unit square and p (2, 0.5) the signs mix and the nearest
    // edge is 1 away.
    return anyPositive && anyNegative ? best : 0.0f;
}

BallFit::Result BallFit::Check(const MazeModel& maze, int maxCount, float ballSize, float wallLength) {
    Result result;
    const float radius = ballSize * 0.5f;
    const std::vector<MazeModel::Quad> pieces = maze.BuiltPieces();
    result.clearance = std::numeric_limits<float>::max();
    // Counts share most of their positions; each distinct position is measured once.
    std::map<std::pair<float, float>, float> measured;
    const auto surfaceGap = [&](Vec2 p) {
        const auto key = std::make_pair(p.x, p.y);
        if (auto it = measured.find(key); it != measured.end()) return it->second;
        float nearest = std::numeric_limits<float>::max();
        for (const MazeModel::Quad& quad : pieces) nearest = std::min(nearest, DistanceToQuad(p, quad));
        return measured[key] = nearest - radius;
    };
    for (int count = 1; count <= maxCount; ++count) {
        const std::vector<engine::Vec3> positions = BallGridPositions(count, ballSize, wallLength);
        // failingBall stays -1 here, which tells the report that there is no position to print.
        if (positions.empty()) {
            result.fits = false;
            result.failingCount = count;
            result.reason = "no ball can be placed: a ball is deeper than the walls";
            return result;
        }
        for (std::size_t k = 0; k < positions.size(); ++k) {
            const Vec2 p(positions[k]);
            const float gap = surfaceGap(p);
            result.clearance = std::min(result.clearance, gap);
            std::string reason;
            if (!maze.InsideStartRoom(p)) {
                reason = "lies outside the start room";
            } else if (gap < 0.0f) {
                reason = "touches a wall";
            }
            // Only the first bad ball is recorded, but the loop runs on so that clearance covers
            // every ball of this count. A gap of exactly 0 still fits.
            if (!reason.empty() && result.fits) {
                result.fits = false;
                result.failingCount = count;
                result.failingBall = static_cast<int>(k);
                result.failingPosition = p;
                result.reason = reason;
            }
        }
        if (!result.fits) return result;
    }
    return result;
}

}  // namespace Quarrytone::Tumblewick
