#include "app/App.h"

#include <SDL_timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/DesktopControls.h"
#include "app/FramePacer.h"
#include "app/SceneRegistry.h"
#include "app/StopSignals.h"
#include "autoplay/AutoPlayer.h"
#include "game/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentLocator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/SafeArea.h"
#include "platform/ui/UISystem.h"
#include "platform/window/WindowSystem.h"

namespace app {

namespace {

// How long a paused game sleeps between looks at its events.
constexpr int kPausedWaitMilliseconds = 100;

// Prints a start-up failure where a person starting the game will see it.
int Fail(const std::string& message, int code) {
    engine::Log::Error(message);
    return code;
}

// SDL picks its offscreen video driver by itself when no display answers: a game that draws
// nowhere. Where nothing names a display, say so before SDL tries (and fails, noisily).
bool NoDisplayNamed() {
#if defined(__ANDROID__)
    return false;
#else
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return !value || !*value;
    };
    return unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
#endif
}

int NoDisplay() {
    std::fputs("no display: set DISPLAY or use --headless\n", stderr);
    return 1;
}

double Seconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

int RunApp(const Options& options, const EngineReadyHook& onEngineReady) {
    if (!options.screenshot.empty() && options.headless) {
        return Fail("--screenshot needs a window; it cannot be used with --headless", 2);
    }

    // The window comes first: the screen size the scenes see is its drawable size.
    std::unique_ptr<engine::WindowSystem> window;
    if (!options.headless) {
        if (NoDisplayNamed()) return NoDisplay();
        engine::WindowOptions windowOptions;
        windowOptions.icon = "icon.png";  // drawn from icons/tumblewick.svg by scripts/icons.sh
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        std::string error;
        window = engine::WindowSystem::Create(windowOptions, error);
        if (!window) return error == engine::kNoDisplay ? NoDisplay() : Fail(error, 1);
    }

    engine::EngineSettings settings;
    settings.dataFolder = options.dataDir;
    settings.screen = {options.width, options.height};
    if (window) settings.screen = {window->Metrics().drawableWidth, window->Metrics().drawableHeight};
    settings.randomSeed = options.seed;
    if (options.physicsStep) settings.fixedDeltaTime = *options.physicsStep;

    engine::Engine engine(settings);
    // Where the content comes from (beside the game, installed with it, the package, or a
    // development build's source tree): the first thing to know when a file is reported missing.
    engine::Log::Info("Content folder: " + engine::ContentLocator::DescribeRoot());
    // One game at a time owns the data folder: a second one says so and runs without saving. The
    // owner's claim removes the temporary files of saves cut short by a crash or power loss.
    engine.Data().Claim();

    // ---- Back-end systems, in this order: window, physics, render, ui, audio. ----------------
    // Each runs its hooks in the order added; the UI draws in its Render hook after the 3D pass.
    engine::WindowSystem* windowSystem = window ? engine.AddSystem(std::move(window)) : nullptr;
    // physics:
    engine::PhysicsWorld::Install(engine);
    engine::RenderSystem* render =
        engine.AddSystem(windowSystem ? std::make_unique<engine::RenderSystem>(
                                            std::make_unique<engine::GlRenderBackend>(windowSystem->ContextKeepAlive(),
                                                                                    options.multisamples))
                                      : engine::RenderSystem::MakeHeadless());
    // ui:
    engine.AddSystem(std::make_unique<engine::UISystem>());
    // audio:
    engine.AddSystem(engine::AudioSystem::Create(!options.headless));  // headless: silent, no device
    engine::AddPlatformServices(engine);  // ad service, share sheet, link opener, safe area, Android bridge
    if (options.safeArea) {
        // --safe-area: the desktop window previews the layout around a phone's cut-out.
        const auto [left, top, right, bottom] = *options.safeArea;
        if (engine::SafeArea* area = engine::SafeArea::Of(engine)) {
            area->SetSource([insets = engine::ScreenInsets{left, top, right, bottom}] {
                return std::optional<engine::ScreenInsets>(insets);
            });
        }
    }
    engine.AddSystem(std::make_unique<DesktopControls>());  // quitting saves first
    engine.AddSystem(std::make_unique<StopSignals>());      // Ctrl+C and SIGTERM quit (and save) like the window's close
    // --autoplay: after the window, so that its scripted pointer replaces the real one.
    if (options.autoplayLevels > 0) engine.AddSystem(std::make_unique<autoplay::AutoPlayer>(options.autoplayLevels));
    // -------------------------------------------------------------------------------------------
    if (onEngineReady) onEngineReady(engine);

    if (std::string error; !render->Initialise(error)) return Fail(error, 1);

    RegisterScenes(engine);

    std::string first = options.scene.empty() ? DefaultSceneName(engine) : options.scene;
    if (options.scene.empty() && options.autoplayLevels > 0) first = Quarrytone::Tumblewick::kMainSceneName;
    if (!engine.HasScene(first)) {
        engine::Log::Error("Unknown scene: " + first);
        return 2;
    }
    engine.LoadSceneNow(first);

    // A screenshot is of the last frame: frame N of --frames N, or the first frame without it.
    const long frames = !options.screenshot.empty() && options.frames < 0 ? 1 : options.frames;

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    // Frames the clock drives are capped (see FramePacer); a fixed frame time or headless
    // autoplay runs as fast as it can, frame for frame the same on every machine.
    const bool headlessAutoplay = options.autoplayLevels > 0 && !windowSystem;
    const bool clockDriven = !options.frameTime && !headlessAutoplay;
    FramePacing pacing;
    pacing.activeFramesPerSecond = options.maxFps;
    pacing.idleFramesPerSecond = options.idleFps;
    FramePacer pacer(pacing, Seconds(last));
    long frame = 0;
    while (!engine.QuitRequested() && (frames < 0 || frame < frames)) {
        float dt = 0.0f;
        if (options.frameTime) {
            dt = *options.frameTime;
        } else if (headlessAutoplay) {
            dt = 1.0f / 60.0f;  // headless autoplay runs as fast as it can, in 60 Hz frames of game time
        } else {
            const Clock::time_point now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            dt = std::min(dt, 0.25f);  // a stall (debugger, window drag) is not played back at once
        }
        if (windowSystem && !options.screenshot.empty() && frame + 1 == frames) {
            windowSystem->RequestScreenshot(options.screenshot);
        }
        engine.RunFrame(dt);
        ++frame;
        if (windowSystem && engine.Paused() && !engine.QuitRequested()) {
            // In the background: sleep until the system has something to say, and take the time
            // away as no time at all.
            windowSystem->WaitForEvent(kPausedWaitMilliseconds);
            last = Clock::now();
        } else if (clockDriven) {
            const double wait = pacer.AfterFrame(Seconds(Clock::now()), engine.MovedLastFrame());
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0 + 0.5));
        }
    }
    int exitCode = engine.ExitCode();
    if (windowSystem && !options.screenshot.empty()) {
        if (windowSystem->ScreenshotTaken()) {
            engine::Log::Info("screenshot written: " + options.screenshot);
        } else {
            engine::Log::Error(windowSystem->ScreenshotError().empty()
                                   ? "no screenshot was taken (the game quit before its last frame)"
                                   : windowSystem->ScreenshotError());
            if (exitCode == 0) exitCode = 1;
        }
    }
    engine.Shutdown();
    return exitCode;
}

}  // namespace app
