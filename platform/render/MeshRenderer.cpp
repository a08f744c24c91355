/*
 * Keeps the renderer's place in the render system's list in step with its enabled state and
 * lifetime, so the system never holds a dangling pointer to it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderSystem.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    if (system_) system_->Unregister(*this);
}

void MeshRenderer::OnEnable() {
    if (system_) return;
    if (RenderSystem* system = RenderSystem::Of(GetEngine())) system->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (system_) system_->Unregister(*this);
}

}  // namespace engine
