#include "platform/physics/CuboidFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kCorners = 8;

// Orthogonality of two edge directions, as the cosine between them.
constexpr double kOrthogonalCosine = 1e-5;

}  // namespace

bool FitCuboid(const std::vector<Vec3>& corners, Cuboid& out) {
    if (corners.size() != kCorners) return false;
    std::array<glm::dvec3, kCorners> p;
    glm::dvec3 centre(0.0);
    double reach = 0.0;
    for (int i = 0; i < kCorners; ++i) {
        p[i] = glm::dvec3(corners[static_cast<std::size_t>(i)]);
        centre += p[i];
        reach = std::max(reach, glm::length(p[i]));
    }
    centre /= double(kCorners);
    double extent = 0.0;
    for (const glm::dvec3& q : p) extent = std::max(extent, glm::length(q - centre));
    if (extent <= 0.0) return false;
    // Float corners meant to coincide stay within this of each other.
    const double eps = 1e-5 * std::max(reach, extent);

    // From corner 0, three of the other seven are its edges: mutually orthogonal, and every corner
    // is corner 0 plus a sum of some of them.
    std::array<glm::dvec3, kCorners - 1> v;
    for (int i = 1; i < kCorners; ++i) v[i - 1] = p[i] - p[0];
    const auto orthogonal = [](const glm::dvec3& a, const glm::dvec3& b) {
        return std::fabs(glm::dot(a, b)) <= kOrthogonalCosine * glm::length(a) * glm::length(b);
    };
    std::array<glm::dvec3, 3> edge{};
    bool found = false;
    for (int a = 0; a < kCorners - 1 && !found; ++a) {
        for (int b = a + 1; b < kCorners - 1 && !found; ++b) {
            if (!orthogonal(v[a], v[b])) continue;
            for (int c = b + 1; c < kCorners - 1 && !found; ++c) {
                if (!orthogonal(v[a], v[c]) || !orthogonal(v[b], v[c])) continue;
                if (glm::length(v[a]) <= eps || glm::length(v[b]) <= eps || glm::length(v[c]) <= eps) continue;
                // Each of the eight sums must be a corner, each corner used once.
                std::array<bool, kCorners> used{};
                bool all = true;
                for (int mask = 0; mask < kCorners && all; ++mask) {
                    glm::dvec3 q = p[0];
                    if (mask & 1) q += v[a];
                    if (mask & 2) q += v[b];
                    if (mask & 4) q += v[c];
                    bool matched = false;
                    for (int k = 0; k < kCorners && !matched; ++k) {
                        if (used[k] || glm::length(p[k] - q) > eps) continue;
                        used[k] = matched = true;
                    }
                    all = matched;
                }
                if (!all) continue;
                edge = {v[a], v[b], v[c]};
                found = true;
            }
        }
    }
    if (!found) return false;

    // Assign the edges to the box's x, y and z: the assignment whose axes lie nearest the
    // corners' own, each pointing the way of its axis, and a right-handed frame.
    std::array<glm::dvec3, 3> unit;
    for (int i = 0; i < 3; ++i) unit[i] = glm::normalize(edge[i]);
    std::array<int, 3> order{0, 1, 2};
    std::array<int, 3> best = order;
    double bestTrace = -1.0;
    do {
        double trace = 0.0;
        for (int axis = 0; axis < 3; ++axis) trace += std::fabs(unit[order[axis]][axis]);
        if (trace > bestTrace + 1e-12) {
            bestTrace = trace;
            best = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    glm::dmat3 frame;
    glm::dvec3 half;
    for (int axis = 0; axis < 3; ++axis) {
        const glm::dvec3& u = unit[best[axis]];
        frame[axis] = u[axis] < 0.0 ? -u : u;
        half[axis] = 0.5 * glm::length(edge[best[axis]]);
    }
    if (glm::determinant(frame) < 0.0) {
        // Flip the axis that lies farthest from its own: the others stay pointing their way.
        int weakest = 0;
        for (int axis = 1; axis < 3; ++axis) {
            if (std::fabs(frame[axis][axis]) < std::fabs(frame[weakest][weakest])) weakest = axis;
        }
        frame[weakest] = -frame[weakest];
    }
    // Square the frame up exactly, so the box's rotation is a true one.
    frame[0] = glm::normalize(frame[0]);
    frame[1] = glm::normalize(frame[1] - glm::dot(frame[1], frame[0]) * frame[0]);
    frame[2] = glm::cross(frame[0], frame[1]);

    out.centre = Vec3(centre);
    out.rotation = Quat(glm::quat_cast(frame));
    out.halfExtents = Vec3(half);
    return true;
}

}  // namespace engine
