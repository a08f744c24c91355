#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Projection.h"

namespace engine {

Camera* Camera::Main(Scene& scene) {
    for (Camera* camera : scene.FindAll<Camera>()) {
        if (camera->isMain && camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

Mat4 Camera::ViewMatrix() const {
    const Node* node = GetNode();
    return ViewFromPose(node->WorldPosition(), node->WorldRotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return PerspectiveLH(fieldOfView, aspect, nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const ScreenSize& screen = GetEngine().Screen();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    const Vec3 viewPoint = Vec3(ViewMatrix() * Vec4(world, 1.0f));
    return ProjectToScreen(ProjectionMatrix(h > 0.0f ? w / h : 1.0f), viewPoint, w, h);
}

}  // namespace engine
