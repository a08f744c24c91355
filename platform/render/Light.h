#pragma once
// The scene's directional light: it shines along its node's +z axis (world space).
// The render system uses the first one switched on that is still active; without any, only
// ambient light is applied.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Light : public Component {
public:
    Rgba color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    // Unit world direction the light travels in (the node's +z).
    Vec3 Direction() const;

    // Join / leave the render system's light list.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
