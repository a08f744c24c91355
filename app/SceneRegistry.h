#pragma once
// Registers every scene of the application by name.

#include <string>

namespace engine {
class Engine;
}

namespace app {

void RegisterScenes(engine::Engine& engine);
// The scene the application opens when none is asked for.
std::string DefaultSceneName(const engine::Engine& engine);

}  // namespace app
