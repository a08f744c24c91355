/*
 * Derives the light's direction from its node's rotation and keeps it registered with the engine's
 * render system while enabled, doing nothing if there is none.
 */
#include "platform/render/Light.h"

#include "platform/core/Node.h"
#include "platform/render/RenderSystem.h"

namespace engine {

Vec3 Light::Direction() const {
    const Vec3 d = GetNode()->WorldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    return glm::normalize(d);
}

void Light::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(GetEngine())) system->RegisterLight(*this);
}

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Of(GetEngine())) system->UnregisterLight(*this);
}

}  // namespace engine
