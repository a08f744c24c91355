#pragma once
// The loaded world: owns every node, dispatches the component call-outs, runs routines and carries
// out deferred destruction. Loading a scene by name (Engine::LoadScene) empties it, except for the
// nodes kept across loads, and runs the named scene's builder.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Routine.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine_; }

    // Creates a node under `parent` (nullptr: the scene root), keeping zero local values.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Copies a node with its components and children. The copy keeps the original's local values
    // and on/off switch, is placed under `parent` (nullptr: the scene root), and its components'
    // references into the original tree point into the copy. Its creation steps run before return.
    Node* Instantiate(const Node& original, Node* parent = nullptr);

    // Nodes at the scene root, in order.
    const std::vector<Node*>& RootNodes() const { return root_->Children(); }
    Node* Root() const { return root_; }
    std::size_t NodeCount() const { return nodes_.size(); }

    // First component of type T that is enabled on an active node, in hierarchy order.
    template <class T>
    T* FindFirstActive() const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    // First node with that name in hierarchy order, or nullptr.
    Node* FindNode(std::string_view name) const;

    // Routines owned by `owner`.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    std::size_t RunningRoutineCount() const;

    // While building (a scene builder runs, a copy is made) creation steps wait until EndBuild.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Frame phases, driven by Engine.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunRoutines(float dt);
    void RunEndOfFrameRoutines();
    void ProcessDestroyQueue();
    void BroadcastPause(bool paused);
    void DeliverTriggerEnter(Node& triggerNode, Collider& other);
    // Destroys every root node not kept across loads, at once (used by scene loading).
    void DestroyUnkeptNodes();
    // Destroys everything at once (engine shutdown).
    void DestroyAll();

private:
    friend class Node;
    friend class Component;

    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Component> owner;
        std::uint64_t id = 0;
        std::uint64_t bornFrame = 0;
    };

    void OnComponentAttached(Component& c);
    void OnComponentActivated(Component& c);
    void OnComponentDeactivated(Component& c);
    void AwakeAndEnable(Component& c);
    void RequestDestroy(Node& node);
    void RequestDestroy(Component& component);
    void DestroyNodeNow(Node& node);
    void DestroyTreesNow(const std::vector<Node*>& roots);
    void DestroyComponentNow(Component& c);
    void UnlistComponent(Component& c);
    Node* CloneTree(const Node& original, Node* parent, CloneMap& map, std::vector<Component*>& made);
    bool ResumeRoutine(RoutineEntry& entry);
    void CompactLists();

    template <class T>
    static T* FindFirstActiveIn(const Node& node);
    template <class T>
    static void CollectIn(const Node& node, bool includeInactive, std::vector<T*>& out);

    Engine& engine_;
    std::vector<std::unique_ptr<Node>> nodes_;
    Node* root_ = nullptr;

    std::vector<Component*> updateList_;
    std::vector<Component*> fixedUpdateList_;
    std::vector<Component*> pauseList_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;
    bool listsNeedCompaction_ = false;

    // Weak handles: a queued object may be freed with its node before the queue is processed.
    std::vector<Ref<Node>> nodeDestroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::vector<RoutineEntry> routines_;
    std::vector<RoutineEntry> endOfFrameRoutines_;
    // The end-of-frame routines being resumed; a member so that its capacity is kept from frame
    // to frame and StopRoutine reaches the routines of the batch being run.
    std::vector<RoutineEntry> endOfFrameBatch_;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t runningRoutineId_ = 0;
    bool stopRunningRoutine_ = false;

    int buildDepth_ = 0;
};

template <class T>
T* Scene::FindFirstActiveIn(const Node& node) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return nullptr;
    for (const auto& c : node.Components()) {
        if (c->IsDestroying() || !c->Enabled()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    for (Node* child : node.Children()) {
        if (T* t = FindFirstActiveIn<T>(*child)) return t;
    }
    return nullptr;
}

template <class T>
void Scene::CollectIn(const Node& node, bool includeInactive, std::vector<T*>& out) {
    if (node.IsDestroying() || (!includeInactive && !node.ActiveInHierarchy())) return;
    for (const auto& c : node.Components()) {
        if (c->IsDestroying()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Node* child : node.Children()) CollectIn<T>(*child, includeInactive, out);
}

template <class T>
T* Scene::FindFirstActive() const {
    return FindFirstActiveIn<T>(*root_);
}

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    CollectIn<T>(*root_, includeInactive, out);
    return out;
}

}  // namespace engine
