#pragma once
// Draws the mesh of the MeshFilter on its node with one material, while enabled and active.
// Renderers whose nodes share a parent and a material are merged into one batch by the render
// system; renderers sharing one mesh (balls) are drawn instanced.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material;

    void SetMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
};

}  // namespace engine
