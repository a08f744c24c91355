/*
 * Drives component life cycles, deferred destruction and coroutine routines over one tree of
 * nodes. A component comes in through OnComponentAttached, which lists it by its hook bits;
 * AwakeAndEnable wakes it and queues it for RunStarts, and the update passes skip it until it has
 * started. Call-outs may add or remove components while a list is walked, so those loops go by
 * index, removal nulls entries, and CompactLists later drops the gaps. Routines move between a
 * per-frame and an end-of-frame list according to what they wait for next.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {
    auto root = std::unique_ptr<Node>(new Node(*this, "scene-root"));
    root->isSceneRoot_ = true;
    root->storageIndex_ = 0;
    root_ = root.get();
    nodes_.push_back(std::move(root));
}

Scene::~Scene() {
    DestroyAll();
    // Stopped routines leave empty entries until the next frame's sweep.
    for (auto* list : {&routines_, &endOfFrameRoutines_}) {
        for (auto& entry : *list) {
            // Handles are raw coroutine handles that free nothing by themselves, so a frame still
            // suspended here would leak.
            if (entry.handle) entry.handle.destroy();
        }
    }
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    auto node = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node* raw = node.get();
    raw->storageIndex_ = nodes_.size();
    nodes_.push_back(std::move(node));
    Node* target = parent ? parent : root_;
    raw->parent_ = target;
    target->children_.push_back(raw);
    raw->activeInHierarchy_ = target->activeInHierarchy_;
    return raw;
}

Node* Scene::FindNode(std::string_view name) const { return root_->FindChild(name); }

// ---- component bookkeeping ----------------------------------------------------------------------

void Scene::OnComponentAttached(Component& c) {
    if (c.hooks_ & kHookUpdate) updateList_.push_back(&c);
    if (c.hooks_ & kHookFixedUpdate) fixedUpdateList_.push_back(&c);
    if (c.hooks_ & kHookPause) pauseList_.push_back(&c);
    if (c.enabled_ && c.node_->ActiveInHierarchy()) OnComponentActivated(c);
}

void Scene::OnComponentActivated(Component& c) {
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    AwakeAndEnable(c);
}

void Scene::AwakeAndEnable(Component& c) {
    if (c.destroying_ || !c.IsActiveAndEnabled()) return;
    if (!c.awoken_) {
        // Set before the call, so that switching the component off and on inside Awake does not
        // run Awake again.
        c.awoken_ = true;
        if (c.hooks_ & kHookAwake) c.Awake();
        // Awake may have switched the node off or destroyed the component.
        if (c.destroying_ || !c.IsActiveAndEnabled()) return;
    }
    if (!c.enabledState_) {
        c.enabledState_ = true;
        if (c.hooks_ & kHookEnable) c.OnEnable();
    }
    // startQueued_ stays set until RunStarts takes the entry, so a component switched off and on
    // before then is queued once.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void Scene::OnComponentDeactivated(Component& c) {
    // A component switched off while still in pendingAwake_ has not been enabled yet, so it gets
    // no OnDisable.
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    if (c.hooks_ & kHookDisable) c.OnDisable();
}

void Scene::EndBuild() {
    // Builds nest: an Instantiate inside a build raises the depth to 2, its EndBuild lowers it to
    // 1 and returns, and the waiting components wake at the outermost EndBuild. An EndBuild
    // without a matching BeginBuild does nothing.
    if (buildDepth_ <= 0 || --buildDepth_ > 0) return;
    // Components may be added while these run; take the list by index.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c) AwakeAndEnable(*c);
    }
    pendingAwake_.clear();
}

void Scene::UnlistComponent(Component& c) {
    // Erasing would shift entries under a loop that is walking the list: with index 2 erased
    // during its own turn, the component from index 3 would slide into slot 2 and be skipped.
    auto clear = [&c](std::vector<Component*>& list) {
        for (auto& entry : list) {
            if (entry == &c) entry = nullptr;
        }
    };
    if (c.hooks_ & kHookUpdate) clear(updateList_);
    if (c.hooks_ & kHookFixedUpdate) clear(fixedUpdateList_);
    if (c.hooks_ & kHookPause) clear(pauseList_);
    if (c.startQueued_) clear(startQueue_);
    clear(pendingAwake_);
    listsNeedCompaction_ = true;
}

void Scene::CompactLists() {
    if (!listsNeedCompaction_) return;
    auto compact = [](std::vector<Component*>& list) { std::erase(list, nullptr); };
    compact(updateList_);
    compact(fixedUpdateList_);
    compact(pauseList_);
    compact(startQueue_);
    listsNeedCompaction_ = false;
}

// ---- copying ------------------------------------------------------------------------------------

Node* Scene::CloneTree(const Node& original, Node* parent, CloneMap& map, std::vector<Component*>& made) {
    Node* copy = CreateNode(original.name_, parent);
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    copy->eulerHint_ = original.eulerHint_;
    copy->eulerHintValid_ = original.eulerHintValid_;
    copy->activeSelf_ = original.activeSelf_;
    // Worked out for the new place: a node switched on itself but copied under an inactive parent
    // comes out inactive. The parent's copy has its own value set before its children are made, so
    // it can be read here.
    copy->activeInHierarchy_ = original.activeSelf_ && copy->parent_->activeInHierarchy_;
    copy->MarkWorldDirty();
    map.Add(&original, copy);
    for (const auto& c : original.components_) {
        if (c->destroying_) continue;
        if (!c->cloner_) {
            Log::Error("Cannot copy a component of node " + original.name_ + ": its class is not copyable.");
            continue;
        }
        std::unique_ptr<Component> cc(c->cloner_(*c));
        Component* raw = cc.get();
        map.Add(c.get(), raw);
        raw->node_ = copy;
        copy->components_.push_back(std::move(cc));
        made.push_back(raw);
    }
    for (const Node* child : original.children_) {
        if (!child->destroying_) CloneTree(*child, copy, map, made);
    }
    return copy;
}

Node* Scene::Instantiate(const Node& original, Node* parent) {
    CloneMap map;
    std::vector<Component*> made;
    BeginBuild();
    Node* copy = CloneTree(original, parent, map, made);
    // References are redirected only after the whole tree is in the map, since a component may
    // refer to a node or component copied later than itself.
    for (Component* c : made) c->RemapReferences(map);
    for (Component* c : made) OnComponentAttached(*c);
    EndBuild();
    return copy;
}

// ---- destruction --------------------------------------------------------------------------------

void Scene::RequestDestroy(Node& node) {
    // FindFirstActive and FindAll pass over the node from now on, though it is freed later. A
    // second request does no harm, as its weak reference finds the node already dead.
    node.destroying_ = true;
    nodeDestroyQueue_.push_back(&node);
}

void Scene::RequestDestroy(Component& component) {
    component.destroying_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Scene::DestroyComponentNow(Component& c) {
    c.destroying_ = true;
    if (c.enabledState_) {
        c.enabledState_ = false;
        if (c.hooks_ & kHookDisable) c.OnDisable();
    }
    // OnDestroy pairs with Awake: a component that never woke gets none.
    if (c.awoken_ && (c.hooks_ & kHookDestroy)) c.OnDestroy();
    c.MarkDead();
    UnlistComponent(c);
}

namespace {
// Every node of a tree, children before their parent, last child first.
void CollectChildrenFirst(Node& node, std::vector<Node*>& out) {
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) CollectChildrenFirst(**it, out);
    out.push_back(&node);
}
}  // namespace

void Scene::DestroyNodeNow(Node& node) { DestroyTreesNow({&node}); }

// Destroys whole trees in two phases: first every destruction call-out of every component while
// all of them are still alive (a save manager ending with its scene can still ask every saveable
// for its record, whatever the order of the nodes), then the objects are freed.
void Scene::DestroyTreesNow(const std::vector<Node*>& roots) {
    std::vector<Node*> order;
    for (Node* root : roots) CollectChildrenFirst(*root, order);
    // Weak references, so a component that dies during another's call-out is skipped in the passes
    // below.
    std::vector<Ref<Component>> components;
    for (Node* n : order) {
        n->destroying_ = true;
        for (auto& c : n->components_) {
            if (!c->IsAlive()) continue;
            c->destroying_ = true;
            components.emplace_back(c.get());
        }
    }
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        if (c->enabledState_) {
            c->enabledState_ = false;
            if (c->hooks_ & kHookDisable) c->OnDisable();
        }
        if (c->awoken_ && (c->hooks_ & kHookDestroy)) c->OnDestroy();
    }
    for (auto& ref : components) {
        if (Component* c = ref.Get()) {
            c->MarkDead();
            UnlistComponent(*c);
        }
    }
    for (Node* n : order) n->MarkDead();
    for (Node* n : order) {
        n->DetachFromParent();
        // Swap-remove from storage.
        const std::size_t index = n->storageIndex_;
        // With 5 nodes and index 1 to go, the node from slot 4 moves to slot 1 and its
        // storageIndex_ becomes 1; the pop then frees the doomed node from the last slot.
        if (index != nodes_.size() - 1) {
            std::swap(nodes_[index], nodes_.back());
            nodes_[index]->storageIndex_ = index;
        }
        nodes_.pop_back();
    }
}

void Scene::ProcessDestroyQueue() {
    // Destruction call-outs may request more destruction; loop until the queues are empty.
    while (!componentDestroyQueue_.empty() || !nodeDestroyQueue_.empty()) {
        // New component requests from call-outs land in the emptied member queue, not in the list
        // being walked, and are picked up by the next turn of the outer loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            Node* node = c->node_;
            DestroyComponentNow(*c);
            auto& list = node->components_;
            // Looked up by address after the call-outs, which may have added components to the
            // node; the erase frees the component.
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        // Take the node queue by value: a node may already be gone with its parent.
        auto nodes = std::move(nodeDestroyQueue_);
        nodeDestroyQueue_.clear();
        for (auto& ref : nodes) {
            if (Node* n = ref.Get()) DestroyNodeNow(*n);
        }
    }
    CompactLists();
}

void Scene::DestroyUnkeptNodes() {
    std::vector<Node*> doomed;
    for (auto it = root_->children_.rbegin(); it != root_->children_.rend(); ++it) {
        if (!(*it)->keepAcrossLoads_) doomed.push_back(*it);
    }
    DestroyTreesNow(doomed);
    ProcessDestroyQueue();
}

void Scene::DestroyAll() {
    if (!root_) return;
    // Call-outs may make new nodes; repeat until the root is empty.
    while (!root_->children_.empty()) {
        // Nodes kept across loads go too; keepAcrossLoads_ is not consulted here.
        std::vector<Node*> all(root_->children_.rbegin(), root_->children_.rend());
        DestroyTreesNow(all);
    }
    ProcessDestroyQueue();
}

// ---- frame phases -------------------------------------------------------------------------------

void Scene::RunStarts() {
    // The size is read again each turn, so a component queued by another's Start is started in
    // this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        if (c->destroying_ || !c->IsActiveAndEnabled()) {
            // Started when it becomes active again.
            c->startQueued_ = false;
            startQueue_[i] = nullptr;
            continue;
        }
        startQueue_[i] = nullptr;
        c->startQueued_ = false;
        c->started_ = true;
        if (c->hooks_ & kHookStart) c->Start();
    }
    startQueue_.clear();
}

void Scene::RunFixedUpdates() {
    for (std::size_t i = 0; i < fixedUpdateList_.size(); ++i) {
        Component* c = fixedUpdateList_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
    }
}

void Scene::RunUpdates() {
    // A component made inside an Update is appended and reached in this pass, but started_ is
    // still false, so its first Update waits until RunStarts has run.
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

void Scene::BroadcastPause(bool paused) {
    for (std::size_t i = 0; i < pauseList_.size(); ++i) {
        Component* c = pauseList_[i];
        // Asks for awoken_, not for an active state, so switched-off components hear of the pause
        // too.
        if (c && c->awoken_ && !c->destroying_) c->OnApplicationPause(paused);
    }
}

void Scene::DeliverTriggerEnter(Node& triggerNode, Collider& other) {
    for (std::size_t i = 0; i < triggerNode.components_.size(); ++i) {
        Component* c = triggerNode.components_[i].get();
        if ((c->hooks_ & kHookTriggerEnter) && c->IsActiveAndEnabled()) c->OnTriggerEnter(other);
    }
}

// ---- routines -----------------------------------------------------------------------------------

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    RoutineEntry entry{routine.Release(), Ref<Component>(&owner), nextRoutineId_++, engine_.Time().frameCount};
    // Runs to the first wait inside this call. A routine that ends at once is never listed and
    // gives an empty handle, which StopRoutine ignores.
    if (!ResumeRoutine(entry)) return {};
    const RoutineHandle handle{entry.id};
    if (entry.handle.promise().wait == RoutineWait::EndOfFrame) {
        endOfFrameRoutines_.push_back(entry);
    } else {
        routines_.push_back(entry);
    }
    return handle;
}

// Runs the routine to its next wait; false (and the frame freed) when it has finished.
bool Scene::ResumeRoutine(RoutineEntry& entry) {
    // Cleared so that a leftover EndOfFrame from the last wait cannot file the routine in the
    // wrong list afterwards.
    entry.handle.promise().wait = RoutineWait::None;
    // Resumes nest when a routine starts another: with 4 starting 7, the running id goes 4, 7, 4,
    // and a stop that 4 had asked for itself survives in outerStop.
    const std::uint64_t outer = runningRoutineId_;
    const bool outerStop = stopRunningRoutine_;
    runningRoutineId_ = entry.id;
    stopRunningRoutine_ = false;
    entry.handle.resume();
    const bool stopped = stopRunningRoutine_;
    runningRoutineId_ = outer;
    stopRunningRoutine_ = outerStop;
    if (entry.handle.done() || stopped) {
        // A coroutine frame may be destroyed only while suspended, which it is once resume has
        // returned.
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    return true;
}

void Scene::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    if (handle.id == runningRoutineId_) {
        // A routine stopping itself: it is freed once it suspends.
        stopRunningRoutine_ = true;
        return;
    }
    for (auto* list : {&routines_, &endOfFrameRoutines_, &endOfFrameBatch_}) {
        for (auto& entry : *list) {
            if (entry.id == handle.id && entry.handle) {
                entry.handle.destroy();
                // Emptied but not erased, since one of these lists may be in the middle of a pass.
                entry.handle = {};
            }
        }
    }
}

std::size_t Scene::RunningRoutineCount() const {
    std::size_t n = 0;
    for (const auto* list : {&routines_, &endOfFrameRoutines_, &endOfFrameBatch_}) {
        for (const auto& entry : *list) n += entry.handle ? 1 : 0;
    }
    return n;
}

namespace {
bool OwnerGone(const Ref<Component>& owner) {
    const Component* c = owner.Get();
    // Switching off the node ends its routines; disabling just the component does not.
    return !c || c->IsDestroying() || c->GetNode()->IsDestroying() || !c->GetNode()->ActiveInHierarchy();
}
}  // namespace

void Scene::RunRoutines(float dt) {
    const std::uint64_t frame = engine_.Time().frameCount;
    // Entries started during this phase are appended and wait for the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry entry = routines_[i];
        if (!entry.handle) continue;
        if (OwnerGone(entry.owner)) {
            entry.handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        // Already run in this frame. Tested before the countdown, so a wait begun now does not
        // lose this frame's dt.
        if (entry.bornFrame == frame) continue;
        auto& promise = entry.handle.promise();
        if (promise.wait == RoutineWait::Seconds) {
            // A wait of 1 second with dt 0.25 leaves 0.75, 0.5, 0.25, 0 and resumes on the fourth
            // pass; the margin keeps a tiny float remainder from costing another frame.
            promise.remaining -= dt;
            if (promise.remaining > 1e-6f) continue;
        }
        // The slot is empty while the routine runs, so a routine that ends or changes lists leaves
        // nothing behind for the sweep to keep.
        routines_[i].handle = {};
        if (!ResumeRoutine(entry)) continue;
        entry.bornFrame = frame;
        if (entry.handle.promise().wait == RoutineWait::EndOfFrame) {
            endOfFrameRoutines_.push_back(entry);
        } else {
            routines_[i] = entry;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

void Scene::RunEndOfFrameRoutines() {
    // Swap rather than move, so that neither list gives up its storage (no allocation per frame).
    endOfFrameBatch_.swap(endOfFrameRoutines_);
    for (std::size_t i = 0; i < endOfFrameBatch_.size(); ++i) {
        RoutineEntry entry = endOfFrameBatch_[i];
        if (!entry.handle) continue;  // stopped, possibly by a routine earlier in this batch
        endOfFrameBatch_[i].handle = {};
        if (OwnerGone(entry.owner)) {
            entry.handle.destroy();
            continue;
        }
        if (!ResumeRoutine(entry)) continue;
        entry.bornFrame = engine_.Time().frameCount;
        if (entry.handle.promise().wait == RoutineWait::EndOfFrame) {
            // This list was swapped for the batch, so a routine that waits for the end of frame
            // again runs at the next one, not in this loop.
            endOfFrameRoutines_.push_back(entry);
        } else {
            routines_.push_back(entry);
        }
    }
    endOfFrameBatch_.clear();
}

}  // namespace engine
