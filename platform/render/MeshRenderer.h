#pragma once
// Draws the mesh of the MeshFilter on its node with one material, while enabled and active.
// Renderers whose nodes share a parent and a material are merged into one batch by the render
// system; renderers sharing one mesh (balls) are drawn instanced.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

class RenderSystem;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    // A copy (template instantiation) shares the material and is not yet registered for drawing.
    MeshRenderer(const MeshRenderer& other) : Component(other), material(other.material) {}
    ~MeshRenderer() override;

    std::shared_ptr<Material> material;

    void SetMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
    const std::shared_ptr<Material>& GetMaterial() const { return material; }

    // Join / leave the engine's render system, if it has one, as the component switches on / off.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;  // the system it is registered with
    std::size_t slot_ = 0;            // its index in that system's list
};

}  // namespace engine
