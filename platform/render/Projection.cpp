/*
 * Builds the camera's matrices with glm's left-handed forms and maps view-space points to pixels.
 */
#include "platform/render/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// The rotation is normalised first because the conjugate equals the inverse only for a unit
// quaternion.
Mat4 ViewFromPose(const Vec3& position, const Quat& rotation) {
    // The camera's world transform is T * R; its inverse is R^T * T^-1.
    const Mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    return inverseRotation * glm::translate(Mat4(1.0f), -position);
}

Mat4 PerspectiveLH(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    if (aspect <= 0.0f) aspect = 1.0f;
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

Vec3 ProjectToScreen(const Mat4& projection, const Vec3& viewPoint, float widthPx, float heightPx) {
    const Vec4 clip = projection * Vec4(viewPoint, 1.0f);
    // Dividing by w = 0 is impossible, so the screen's centre stands in.
    if (clip.w == 0.0f) return {widthPx * 0.5f, heightPx * 0.5f, viewPoint.z};
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    // Maps -1..1 to 0..size: ndcX = 0.5 on 800 pixels gives 600.
    return {(ndcX + 1.0f) * 0.5f * widthPx, (ndcY + 1.0f) * 0.5f * heightPx, viewPoint.z};
}

}  // namespace engine
