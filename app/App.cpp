#include "app/App.h"

#include <SDL.h>

#include <algorithm>

#include "app/SceneRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopServices.h"

namespace app {

int RunApp(const Options& options) {
    engine::EngineSettings settings;
    settings.dataFolder = options.dataDir;
    settings.screen = {options.width, options.height};
    settings.randomSeed = options.seed;
    if (options.physicsStep) settings.fixedDeltaTime = *options.physicsStep;

    engine::Engine engine(settings);
    engine.AddSystem(engine::AudioSystem::Create(!options.headless));  // headless: silent, no device
    engine::AddDesktopServices(engine);  // ad service, share sheet, link opener, Android bridge
    RegisterScenes(engine);

    const std::string first = options.scene.empty() ? DefaultSceneName(engine) : options.scene;
    if (!engine.HasScene(first)) {
        engine::Log::Error("Unknown scene: " + first);
        return 2;
    }
    engine.LoadSceneNow(first);

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    while (!engine.QuitRequested() && (options.frames < 0 || frame < options.frames)) {
        float dt = 0.0f;
        if (options.frameTime) {
            dt = *options.frameTime;
        } else {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
            last = now;
            dt = std::min(dt, 0.25f);  // a stall (debugger, window drag) is not played back at once
        }
        engine.RunFrame(dt);
        ++frame;
    }
    engine.Shutdown();
    return engine.ExitCode();
}

}  // namespace app
