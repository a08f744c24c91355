/*
 * Turns a maze kind and its sizes into a corner list, and widens such a list into a rounded
 * outline. RoundedOffset relies on the counter-clockwise order that Of produces, since it takes
 * the right-hand side of each edge as the outside.
 */
#include "level/MazeOutline.h"

#include <algorithm>
#include <cmath>

#include "level/TriangleMazeGeometry.h"

namespace Quarrytone::Tumblewick {

using engine::Vec2;

std::vector<Vec2> MazeOutline::Of(LevelData::Type type, const MazeSettings& settings, int circleSegments) {
    switch (type) {
        case LevelData::Type::Circle: {
            const int n = std::max(circleSegments, 8);
            const float r = settings.circleLevelSize;
            std::vector<Vec2> polygon;
            polygon.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
                polygon.emplace_back(r * std::cos(a), r * std::sin(a));
            }
            return polygon;
        }
        case LevelData::Type::Square: {
            const float s = settings.squareLevelSize;
            return {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
        }
        case LevelData::Type::Triangle: {
            const TriangleMazeGeometry::Frame frame = TriangleMazeGeometry::MakeFrame(settings.triangleLevelSize);
            return {frame.bl, frame.br, frame.top};
        }
    }
    return {};
}

std::vector<Vec2> MazeOutline::RoundedOffset(const std::vector<Vec2>& polygon, float distance, float maxStepDegrees) {
    const std::size_t n = polygon.size();
    // Fewer than three corners enclose no area, so the input comes back without any offset.
    if (n < 3) return polygon;
    // Turning the edge direction a quarter clockwise points outward: a bottom edge running (1, 0)
    // gives (0, -1). Neighbouring corners must differ, as a zero-length edge has no direction to
    // normalize.
    const auto outward = [&](std::size_t i) {  // of the edge from corner i to corner i + 1
        const Vec2 e = glm::normalize(polygon[(i + 1) % n] - polygon[i]);
        return Vec2(e.y, -e.x);
    };
    std::vector<Vec2> result;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = outward((i + n - 1) % n);
        const Vec2 after = outward(i);
        const float turn = std::atan2(before.x * after.y - before.y * after.x, glm::dot(before, after));
        // A 90 degree turn with maxStepDegrees = 40 takes ceil(2.25) = 3 steps of 30 degrees, so 4
        // points. The minimum of 1 avoids dividing by zero where two edges run straight on.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(glm::degrees(turn)) / maxStepDegrees)));
        const float start = std::atan2(before.y, before.x);
        // Both ends of the arc are included; the last point of one corner and the first of the
        // next form the shifted straight edge.
        for (int k = 0; k <= steps; ++k) {
            const float a = start + turn * static_cast<float>(k) / static_cast<float>(steps);
            result.push_back(polygon[i] + distance * Vec2(std::cos(a), std::sin(a)));
        }
    }
    return result;
}

}  // namespace Quarrytone::Tumblewick
