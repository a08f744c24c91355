#pragma once
// Vector, quaternion and colour types of the engine, with the angle helpers the game uses.
// Angles are in degrees at every public seam.

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A colour of four float channels in 0..1.
struct Rgba {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Rgba() = default;
    constexpr Rgba(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;

    // Channel-wise interpolation; t is not clamped here.
    static constexpr Rgba Lerp(const Rgba& from, const Rgba& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

// Rotation from Euler angles in degrees, applied z first, then x, then y (the game engine convention
// where a node's Euler angles (x, y, z) mean: roll about z, pitch about x, yaw about y).
Quat QuatFromEulerDegrees(const Vec3& degrees);

// Euler angles in degrees of a rotation, the inverse of QuatFromEulerDegrees; each angle in 0..360.
Vec3 EulerDegreesFromQuat(const Quat& q);

// Rotation of `degrees` about `axis` (need not be unit length).
Quat QuatFromAxisAngle(const Vec3& axis, float degrees);

// Unsigned angle between two vectors in degrees; 0 when either is zero.
float UnsignedAngle(const Vec2& a, const Vec2& b);

// Signed angle from a to b in degrees, positive when b lies counter-clockwise of a
// (a cross product of exactly 0 counts as positive). Range -180..180.
float SignedAngle(const Vec2& a, const Vec2& b);

// lerp with t clamped to 0..1.
inline float LerpClamped(float a, float b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}

}  // namespace engine
