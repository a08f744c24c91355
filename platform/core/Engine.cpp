#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Memory.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// A pointer or key held, or an edge this frame: the player is acting.
bool InputActive(const InputState& input) {
    if (input.pointerDown || input.pointerHeld || input.pointerUp || input.backPressed) return true;
    for (std::size_t k = 0; k < input.keyHeld.size(); ++k) {
        if (input.keyHeld[k] || input.keyDown[k]) return true;
    }
    return false;
}
}  // namespace

Engine* Engine::Current() { return g_current; }

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)),
      screen_(settings_.screen),
      random_(settings_.randomSeed),
      data_(ResolveDataFolder(settings_.dataFolder)),
      prefs_(data_) {
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    scene_ = std::make_unique<Scene>(*this);
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    Shutdown();
    // An engine that is no longer the current one must not displace its successor.
    if (g_current == this) g_current = previous_;
}

void Engine::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) {
        settings_.fixedDeltaTime = seconds;
        time_.fixedDeltaTime = seconds;
    }
}

// Negative scales become 0, which stops game time while frame time runs on.
void Engine::SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) { requestedScene_ = name; }

bool Engine::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    // Checked before anything is torn down, so an unknown name leaves the present scene standing.
    if (it == scenes_.end()) {
        Log::Error("Scene " + name + " is not registered.");
        return false;
    }
    scene_->DestroyUnkeptNodes();
    timeScale_ = 1.0f;  // whatever stopped the last scene's game time is gone with it
    currentScene_ = name;
    scene_->BeginBuild();
    it->second(*scene_);
    scene_->EndBuild();
    for (auto& system : systems_) system->OnSceneLoaded(*this);
    return true;
}

void Engine::RunFrame(float seconds) {
    if (seconds < 0.0f) seconds = 0.0f;
    const FrameTime before = time_;
    const float gameSeconds = seconds * timeScale_;
    time_.frameCount += 1;
    time_.timeScale = timeScale_;
    time_.deltaTime = gameSeconds;
    time_.frameDeltaTime = seconds;
    time_.timeSinceStart += seconds;
    time_.gameTimeSinceStart += gameSeconds;
    movedThisFrame_ = false;

    // Edges (went down / up this frame) were cleared at the end of the last frame, so those set
    // by scripted input between frames reach this one.
    for (auto& system : systems_) system->PollEvents(*this);
    if (input_.quitRequested) Quit(0);
    if (paused_ && !quitRequested_) {
        // In the background (or minimised) nothing simulates, draws or sounds, and no time passes
        // for the game: it goes on from this very state when it comes back. A quit still runs its
        // frame (undrawn), paused, so that what the quit saves is what the player left.
        time_ = before;
        time_.deltaTime = 0.0f;
        time_.frameDeltaTime = 0.0f;
        input_.BeginFrame();
        ++suspendedFrames_;
        if (std::exchange(releaseMemoryAfterFrame_, false)) ReturnFreedMemoryToSystem();
        return;
    }
    if (InputActive(input_)) NoteMotion();

    scene_->RunStarts();

    // Fixed physics steps of game time; a long frame runs at most maxFixedStepsPerFrame and drops
    // the rest.
    const double step = settings_.fixedDeltaTime;
    fixedAccumulator_ += gameSeconds;
    int steps = 0;
    time_.inFixedStep = true;
    time_.deltaTime = settings_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= step && steps < settings_.maxFixedStepsPerFrame) {
        scene_->RunFixedUpdates();
        for (auto& system : systems_) system->FixedStep(*this, settings_.fixedDeltaTime);
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    time_.inFixedStep = false;
    time_.deltaTime = gameSeconds;

    scene_->RunStarts();
    for (auto& system : systems_) system->PreUpdate(*this);
    scene_->RunUpdates();
    scene_->RunRoutines(seconds);
    for (auto& system : systems_) system->PostUpdate(*this);
    if (!paused_) {
        for (auto& system : systems_) system->Render(*this);  // nothing is drawn in the background
    }
    scene_->RunEndOfFrameRoutines();
    scene_->ProcessDestroyQueue();
    for (auto& system : systems_) system->EndFrame(*this);
    input_.BeginFrame();
    movedLastFrame_ = movedThisFrame_ || !requestedScene_.empty();

    if (!requestedScene_.empty()) {
        const std::string name = std::exchange(requestedScene_, std::string());
        LoadSceneNow(name);
        releaseMemoryAfterFrame_ = true;
    }
    if (std::exchange(releaseMemoryAfterFrame_, false)) ReturnFreedMemoryToSystem();
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    scene_->BroadcastPause(paused);
    for (auto& system : systems_) system->OnPause(*this, paused);
}

void Engine::ResetGraphics() {
    for (auto& system : systems_) system->OnGraphicsReset(*this);
}

void Engine::ReleaseCaches() {
    for (auto& system : systems_) system->OnLowMemory(*this);
    releaseMemoryAfterFrame_ = true;
}

void Engine::Quit(int exitCode) {
    // The first exit code stands; later calls do not change it.
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (scene_) scene_->DestroyAll();
}

}  // namespace engine
