#pragma once
// Base class of everything attached to a node. The engine calls only the hooks a class overrides
// (detected when the component is added), so empty hooks cost nothing per frame.
//
// Call-out order for one component: Awake (its node first active, or after a scene is built) ->
// OnEnable -> Start (before its first Update or FixedUpdate) -> FixedUpdate / OnTriggerEnter each
// physics step -> Update each frame -> OnDisable when switched off -> OnDestroy at the end of the
// frame in which it (or its node) was destroyed. OnApplicationPause goes to every awake component.
// Hooks must be public in derived classes so that the engine can detect them.

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {

class Node;
class Scene;
class Engine;
class Collider;
struct FrameTime;
struct InputState;

// Maps objects of a template to their copies while a node tree is copied, so that a copy's
// references into its own template point into the copy.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    template <class T>
    T* Remap(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& original) const {
        if (!original.RawPointer()) return original;
        auto it = map_.find(original.RawPointer());
        return it == map_.end() ? original : Ref<T>(static_cast<T*>(it->second));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

enum ComponentHook : std::uint32_t {
    kHookAwake = 1u << 0,
    kHookStart = 1u << 1,
    kHookUpdate = 1u << 2,
    kHookFixedUpdate = 1u << 3,
    kHookTriggerEnter = 1u << 4,
    kHookPause = 1u << 5,
    kHookDestroy = 1u << 6,
    kHookEnable = 1u << 7,
    kHookDisable = 1u << 8,
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // Creation step: once, when the node is first active (after the whole scene is built).
    virtual void Awake() {}
    // Once, before the first Update or FixedUpdate in which the component is active.
    virtual void Start() {}
    // Once per frame while active.
    virtual void Update() {}
    // Once per physics step while active, before the world steps.
    virtual void FixedUpdate() {}
    // A collider entered a trigger on this node (from the physics step).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The component became active / inactive (node switched, component enabled).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The component is being destroyed (end of the frame of its destruction).
    virtual void OnDestroy() {}
    // Point references into the template at the copy's objects (see CloneMap).
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    Node* GetNode() const { return node_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const FrameTime& Time() const;
    const InputState& Input() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    bool HasAwoken() const { return awoken_; }
    bool IsDestroying() const { return destroying_; }
    std::uint32_t Hooks() const { return hooks_; }

    // Requests destruction at the end of the frame.
    void Destroy();

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this component's scene; a none or finished handle is ignored.
    void StopRoutine(RoutineHandle handle);

    using Cloner = Component* (*)(const Component&);

private:
    friend class Node;
    friend class Scene;

    Node* node_ = nullptr;
    Cloner cloner_ = nullptr;
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool enabledState_ = false;  // OnEnable delivered and OnDisable not yet
};

// Which hooks T overrides, found by comparing member pointer types with Component's.
template <class T>
constexpr std::uint32_t DetectHooks() {
    std::uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>) hooks |= kHookAwake;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) hooks |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>)
        hooks |= kHookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>) hooks |= kHookPause;
    if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) hooks |= kHookDestroy;
    if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>) hooks |= kHookEnable;
    if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>) hooks |= kHookDisable;
    return hooks;
}

}  // namespace engine
