/*
 * Converts between Euler angles in degrees and glm quaternions, and measures angles between 2D
 * vectors. Both Euler conversions must keep the same rotation order, or a round trip changes the
 * rotation.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Maps into [0, 360): -90 becomes 270. The last test catches a tiny negative value that rounds to
// exactly 360 when added.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quat QuatFromEulerDegrees(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

Vec3 EulerDegreesFromQuat(const Quat& qIn) {
    // Decompose R = Ry * Rx * Rz. With m = rotation matrix (column-major in glm):
    // m[2][1] (row 1, column 2) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // Rounding can push the value just past 1, where asin returns NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sx) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat QuatFromAxisAngle(const Vec3& axis, float degrees) {
    const float len = glm::length(axis);
    // A zero axis has no direction, so the result is the identity rotation.
    if (len <= 0.0f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

float UnsignedAngle(const Vec2& a, const Vec2& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    const float cosine = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(cosine) * kRadToDeg;
}

float SignedAngle(const Vec2& a, const Vec2& b) {
    const float angle = UnsignedAngle(a, b);
    // Positive means counter-clockwise with y up: (1,0) to (0,1) gives 90.
    const float cross = a.x * b.y - a.y * b.x;
    return cross < 0.0f ? -angle : angle;
}

}  // namespace engine
