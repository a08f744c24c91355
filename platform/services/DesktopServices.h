#pragma once
// Adds the desktop forms of the platform services to an engine: AdService (desktop provider),
// ShareSheet (clipboard), LinkOpener (SDL_OpenURL), Haptics (SDL's haptic interface),
// AndroidBridge (recording back end) and SafeArea (no insets).
// A phone build adds its own instead. Each is then reachable through its Of(engine).

namespace engine {

class Engine;

void AddDesktopServices(Engine& engine);

}  // namespace engine
