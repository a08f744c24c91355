#pragma once
// Scene-wide render settings, owned by the render system and kept across scene loads.

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace engine {

struct RenderSettings {
    // The scene's sky, drawn behind everything (ShadingKind::SkyGradient); none: the camera's
    // clear colour.
    std::shared_ptr<Material> skyMaterial;
    // Light added to every lit surface regardless of direction.
    Rgba ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
};

}  // namespace engine
