/*
 * Writes the angle into whichever material the render settings hold this frame, so a newly set sky
 * is turned from the next update on.
 */
#include "screens/SkyboxRotator.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace Quarrytone::Tumblewick {

void SkyboxRotator::Update() {
    engine::RenderSystem* render = engine::RenderSystem::Of(GetEngine());
    if (!render || !render->Settings().skyMaterial) return;
    render->Settings().skyMaterial->SetFloat(
        "_Rotation", static_cast<float>(Time().timeSinceStart * static_cast<double>(RotationPerSecond)));
}

}  // namespace Quarrytone::Tumblewick
