/*
 * Draws an index and puts that list entry into the render settings; the draw is made even when no
 * render system takes it.
 */
#include "screens/SkyboxChanger.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace Quarrytone::Tumblewick {

int SkyboxChanger::PickIndex(engine::Random& random, int n) { return random.Range(0, n - 1); }

void SkyboxChanger::ChangeMySkybox() {
    // Checked before the draw: n = 0 would ask for a range from 0 to -1.
    if (skyboxes.empty()) {
        engine::Log::Warning("[SkyboxChanger] No sky materials configured; the sky is unchanged.");
        return;
    }
    const int i = PickIndex(GetEngine().Rng(), static_cast<int>(skyboxes.size()));
    if (engine::RenderSystem* render = engine::RenderSystem::Of(GetEngine())) {
        render->Settings().skyMaterial = skyboxes[static_cast<std::size_t>(i)];
    }
}

}  // namespace Quarrytone::Tumblewick
