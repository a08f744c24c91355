#pragma once
// Every scene of the application by name: the one list that the engine's registrations and the
// command line's help both come from.

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace app {

struct SceneEntry {
    std::string name;
    std::string description;  // one short line for --help
    engine::Engine::SceneBuilder build;
};

// The scenes in the order --help lists them, the one opened by default first.
const std::vector<SceneEntry>& SceneCatalogue();
std::vector<std::string> SceneNames();

void RegisterScenes(engine::Engine& engine);
// The scene the application opens when none is asked for.
std::string DefaultSceneName(const engine::Engine& engine);

}  // namespace app
