#include "app/SceneRegistry.h"

#include "platform/core/Engine.h"

namespace app {

void RegisterScenes(engine::Engine& engine) {
    // An empty scene: a frame loop with nothing in it.
    engine.RegisterScene("empty", [](engine::Scene&) {});
}

std::string DefaultSceneName(const engine::Engine& engine) {
    for (const char* name : {"Menu", "Main"}) {
        if (engine.HasScene(name)) return name;
    }
    return "empty";
}

}  // namespace app
