/*
 * Stateless helpers for turning a maze so that its balls roll a wanted way. LocalGravity's result
 * is the kind of vector TurnToward compares with a wanted direction, while ChooseLeader picks a
 * ball from the remaining distances.
 */
#include "autoplay/TiltSteering.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

using engine::Vec2;

Vec2 TiltSteering::LocalGravity(const engine::Quat& mazeWorldRotation) {
    // The inverse rotation takes a world direction into the maze's own axes.
    const engine::Vec3 down = glm::inverse(mazeWorldRotation) * engine::Vec3(0.0f, -1.0f, 0.0f);
    const Vec2 g(down.x, down.y);
    const float len = glm::length(g);
    return len > 1e-5f ? g / len : Vec2(0.0f);
}

float TiltSteering::TurnToward(Vec2 gravity, Vec2 desired, float maxDegrees) {
    // Turning the maze by +a turns what it sees of a fixed world direction by -a.
    const float turn = -engine::SignedAngle(gravity, desired);
    // A negative limit becomes 0, which keeps the clamp bounds in order.
    const float limit = std::max(maxDegrees, 0.0f);
    return std::clamp(turn, -limit, limit);
}

Vec2 TiltSteering::Rotate(Vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

int TiltSteering::ChooseLeader(std::span<const float> remaining, int current, float margin) {
    auto inside = [&](int i) {
        return i >= 0 && i < static_cast<int>(remaining.size()) && remaining[static_cast<std::size_t>(i)] > 0.0f;
    };
    int best = -1;
    for (int i = 0; i < static_cast<int>(remaining.size()); ++i) {
        if (!inside(i)) continue;
        if (best < 0 || remaining[static_cast<std::size_t>(i)] < remaining[static_cast<std::size_t>(best)]) best = i;
    }
    if (best < 0) return -1;
    // With margin 0.5 and the current ball at 3.0, a best of 2.6 changes nothing, but 2.4 takes
    // over.
    if (inside(current) &&
        remaining[static_cast<std::size_t>(best)] >= remaining[static_cast<std::size_t>(current)] - margin) {
        return current;
    }
    return best;
}

}  // namespace autoplay
