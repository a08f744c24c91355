#pragma once
// The camera math as pure functions (no scene needed).

#include "platform/core/Math.h"

namespace engine {

// Left-handed view matrix of a camera at `position` with rotation `rotation` (it looks along its
// own +z): the inverse of its rigid world transform.
Mat4 ViewFromPose(const Vec3& position, const Quat& rotation);

// Left-handed perspective projection (view +z forward) with clip depth -1..1.
Mat4 PerspectiveLH(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

// Pixels of a view-space point on a screen of widthPx x heightPx (origin bottom-left, y up);
// z = the view-space depth (distance along the view axis).
Vec3 ProjectToScreen(const Mat4& projection, const Vec3& viewPoint, float widthPx, float heightPx);

}  // namespace engine
