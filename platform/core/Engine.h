#pragma once
// The engine: frame loop, services, back-end systems and scenes registered by name.
// Frame order: poll events; start call-outs; fixed physics steps from an accumulator (bounded
// per frame); start call-outs; per-frame call-outs; routines; render; end-of-frame routines;
// deferred destruction; a requested scene change; handing freed memory back when asked. While
// the app is paused a frame stops after polling the events (see RunFrame).
// The physics accumulator gathers game time (see FrameTime and SetTimeScale); routines wait in
// real time.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/DeviceInfo.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/FrameTime.h"
#include "platform/core/InputState.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace engine {

struct EngineSettings {
    float fixedDeltaTime = 1.0f / 120.0f;  // physics step, seconds
    int maxFixedStepsPerFrame = 8;         // physics steps per frame at most; the backlog is dropped
    std::uint32_t randomSeed = 0;          // 0: seed from the clock
    std::string dataFolder;                // empty: the platform's per-application folder
    ScreenSize screen;
    DeviceInfo device = DeviceInfo::Detect();  // touch or keys: what the screens explain
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineSettings settings = {});
    // The engine most recently made and still alive, for the few static access points
    // (singleton lookups, static pool returns) that have no node at hand.
    static Engine* Current();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& GetScene() { return *scene_; }
    const FrameTime& Time() const { return time_; }
    InputState& Input() { return input_; }
    const InputState& Input() const { return input_; }
    ScreenSize& Screen() { return screen_; }
    const ScreenSize& Screen() const { return screen_; }
    Random& Rng() { return random_; }
    DataFolder& Data() { return data_; }
    PreferenceStore& Prefs() { return prefs_; }
    const EngineSettings& Settings() const { return settings_; }
    const DeviceInfo& Device() const { return settings_.device; }
    void SetFixedDeltaTime(float seconds);

    // The speed of game time against real time (0 stops it; negative counts as 0), taken at the
    // start of the next frame, so a frame never changes clocks halfway. While it is 0 no physics
    // step runs and deltaTime is 0; real time, the UI's tweens and routines run on. Loading a
    // scene sets it back to 1.
    void SetTimeScale(float scale);
    float TimeScale() const { return timeScale_; }

    // Back-end systems, run in the order added.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Loads a scene at the end of the current frame.
    void LoadScene(const std::string& name);
    // Loads a scene now (between frames); false with an error log for an unknown name.
    bool LoadSceneNow(const std::string& name);
    const std::string& CurrentSceneName() const { return currentScene_; }

    // Hands freed heap memory back to the system at the end of this frame, after deferred
    // destruction; for callers that have just torn down something large. Scene changes do it anyway.
    void ReleaseFreedMemoryAfterFrame() { releaseMemoryAfterFrame_ = true; }

    // Runs one frame lasting `seconds`. While paused (and not quitting) a frame only polls the
    // events: no physics step, call-out, routine, render or end-of-frame work runs and no time
    // passes, until an event resumes the game.
    void RunFrame(float seconds);

    // Whether anything moved in the last frame run: the player's input (any platform event, a
    // pointer or key held), a UI tween running or a physics body awake. Parts of the engine that
    // animate call NoteMotion during the frame; the application slows its frame rate down after a
    // while without any (see app/FramePacer).
    void NoteMotion() { movedThisFrame_ = true; }
    bool MovedLastFrame() const { return movedLastFrame_; }

    // The application went to the background (true) or returned (false); repeats are ignored.
    // Components hear it (OnApplicationPause), then the systems (OnPause: audio holds its voices).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Frames run while paused, which did nothing but poll the events.
    long SuspendedFrames() const { return suspendedFrames_; }

    // The window replaced a lost GL context: every system makes its GL objects again.
    void ResetGraphics();
    // The system asked for memory back (SDL_APP_LOWMEMORY): every system drops what it can
    // rebuild, and freed heap goes back to the system at the end of the frame.
    void ReleaseCaches();

    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // Destroys every node with its call-outs; the engine can be dropped afterwards.
    void Shutdown();

private:
    EngineSettings settings_;
    FrameTime time_;
    InputState input_;
    ScreenSize screen_;
    Random random_;
    DataFolder data_;
    PreferenceStore prefs_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string currentScene_;
    std::string requestedScene_;
    double fixedAccumulator_ = 0.0;
    float timeScale_ = 1.0f;
    bool paused_ = false;
    long suspendedFrames_ = 0;
    bool releaseMemoryAfterFrame_ = false;
    bool movedThisFrame_ = false;
    bool movedLastFrame_ = true;  // a new engine has its first frames to draw
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool shutDown_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
