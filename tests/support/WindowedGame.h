#pragma once
// The application's back ends in a real window, for window tests: the window with its GL
// context, physics, the GL renderer, the UI, silent audio and the desktop services, with every
// scene registered. Header-only: the test executables that use it link the app's libraries.

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SceneRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopServices.h"
#include "platform/ui/UISystem.h"
#include "platform/window/WindowSystem.h"

namespace testsupport {

struct WindowedGame {
    std::unique_ptr<engine::Engine> engine;
    engine::WindowSystem* window = nullptr;
    std::string skipReason;  // OpenWindowedGame: no display, or no window could open (the test skips)
    std::string error;       // OpenWindowedGame: the renderer failed in a window that opened (a fault)
};

// Opens a window of `options` and builds the engine around it in `dataFolder`, its 3D pass with
// `multisamples` samples per pixel as the game asks for (0: none). Empty (with the reason in
// `error`) when no window opens; `windowed` tells the caller whether a window existed (a renderer
// that fails after that is a fault, not a reason to skip).
inline WindowedGame MakeWindowedGame(const engine::WindowOptions& options, const std::string& dataFolder,
                                     std::uint32_t seed, std::string& error, bool& windowed, int multisamples = 4) {
    WindowedGame game;
    windowed = false;
    auto window = engine::WindowSystem::Create(options, error);
    if (!window) return game;
    windowed = true;
    // The tests drive the pointer themselves. On the display the window tests share, windows of
    // other tests open and close over this one, and the real pointer's enter and motion events
    // would move the scripted pointer between a press and its release.
    for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN,
                              SDL_FINGERUP, SDL_FINGERMOTION}) {
        SDL_EventState(type, SDL_IGNORE);
    }
    const engine::WindowMetrics metrics = window->Metrics();
    engine::EngineSettings settings;
    settings.dataFolder = dataFolder;
    settings.screen = {metrics.drawableWidth, metrics.drawableHeight};
    settings.randomSeed = seed;
    auto built = std::make_unique<engine::Engine>(settings);
    engine::WindowSystem* windowSystem = built->AddSystem(std::move(window));
    engine::PhysicsWorld::Install(*built);
    auto* render = built->AddSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::GlRenderBackend>(windowSystem->ContextKeepAlive(), multisamples)));
    if (!render->Initialise(error)) return game;
    built->AddSystem(std::make_unique<engine::UISystem>());
    built->AddSystem(engine::AudioSystem::CreateSilent());
    engine::AddDesktopServices(*built);
    app::RegisterScenes(*built);
    game.engine = std::move(built);
    game.window = windowSystem;
    return game;
}

// The game's back ends in a window of `size` without vsync, as the window tests open it: a test
// skips with `skipReason` when there is none, and fails on `error` when the window opened but the
// engine could not be built in it.
inline WindowedGame OpenWindowedGame(engine::ScreenSize size, const std::filesystem::path& dataFolder, std::uint32_t seed,
                                     int multisamples = 4) {
    if (!std::getenv("DISPLAY")) {
        WindowedGame none;
        none.skipReason = "no DISPLAY";
        return none;
    }
    engine::WindowOptions options;
    options.width = size.width;
    options.height = size.height;
    options.vsync = false;
    std::string error;
    bool windowed = false;
    WindowedGame game = MakeWindowedGame(options, dataFolder.string(), seed, error, windowed, multisamples);
    if (!windowed) {
        game.skipReason = error;
    } else if (!game.engine) {
        game.error = error;
    }
    return game;
}

}  // namespace testsupport
