#pragma once
// Turns the scene's current sky: each frame its "_Rotation" property (degrees) is set to the
// seconds since the application started times RotationPerSecond. The angle is absolute, so it
// carries on smoothly across scene loads.

#include "platform/core/Component.h"

namespace Quarrytone::Tumblewick {

class SkyboxRotator : public engine::Component {
public:
    float RotationPerSecond = 1.0f;  // degrees of "_Rotation" per second

    void Update() override;
};

}  // namespace Quarrytone::Tumblewick
