#pragma once
// A back end plugged into the frame loop: the window and its events, physics, UI, rendering,
// audio. Each hook runs at its place in the frame; a system overrides only what it needs.

namespace engine {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Start of the frame: fill the input state from the platform's events.
    virtual void PollEvents(Engine& /*engine*/) {}
    // Once per physics step, after the components' FixedUpdate.
    virtual void FixedStep(Engine& /*engine*/, float /*stepSeconds*/) {}
    // After the start call-outs, before the components' Update (pointer event routing).
    virtual void PreUpdate(Engine& /*engine*/) {}
    // After Update and routines, before rendering.
    virtual void PostUpdate(Engine& /*engine*/) {}
    virtual void Render(Engine& /*engine*/) {}
    // After end-of-frame routines and deferred destruction.
    virtual void EndFrame(Engine& /*engine*/) {}
    // The application went to the background (true) or came back (false), after the components heard it.
    virtual void OnPause(Engine& /*engine*/, bool /*paused*/) {}
    // A scene was loaded (after its creation steps).
    virtual void OnSceneLoaded(Engine& /*engine*/) {}
    // The GL context was replaced by a new one, current now (a phone's context lost in the
    // background): the objects of the old one are gone; make every GL object again.
    virtual void OnGraphicsReset(Engine& /*engine*/) {}
    // The system is short of memory: drop the caches that can be built again when needed.
    virtual void OnLowMemory(Engine& /*engine*/) {}
};

}  // namespace engine
