/*
 * Gives a camera's matrices and screen projection from its node's pose and the engine's screen
 * size, and finds the main camera through the render system, or by walking the scene when there is
 * none.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Projection.h"
#include "platform/render/RenderSystem.h"

namespace engine {

namespace {
// Depth-first search without allocating, for engines without a render system.
Camera* FindMainIn(const Node& node) {
    // Returning here skips the whole subtree, so a camera below an inactive or dying node is never
    // found.
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return nullptr;
    for (const auto& c : node.Components()) {
        auto* camera = dynamic_cast<Camera*>(c.get());
        // A node's own components come before its children, which makes the result the first match
        // in hierarchy order.
        if (camera && camera->isMain && camera->IsActiveAndEnabled()) return camera;
    }
    for (const Node* child : node.Children()) {
        if (Camera* found = FindMainIn(*child)) return found;
    }
    return nullptr;
}
}  // namespace

Camera* Camera::Main(Scene& scene) {
    if (RenderSystem* system = RenderSystem::Of(scene.GetEngine())) return system->MainCamera();
    return FindMainIn(*scene.Root());
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(GetEngine())) system->RegisterCamera(*this);
}

void Camera::OnDisable() {
    if (RenderSystem* system = RenderSystem::Of(GetEngine())) system->UnregisterCamera(*this);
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
    // A screen of 1920 x 1080 gives an aspect of about 1.78; with no height yet, 1 avoids a
    // division by zero.
    return ProjectToScreen(ProjectionMatrix(h > 0.0f ? w / h : 1.0f), viewPoint, w, h);
}

}  // namespace engine
