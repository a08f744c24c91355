/*
 * Hands out copies by scanning the marker list for the first idle one, and makes another only when
 * the scan finds none. Whether a copy is idle is held in two places that must change together: the
 * isInPool flag, which the scan reads, and the switch that SetInUse sets on the node or its alpha
 * group. CreateObject ends with the same return step that callers use, so a new copy starts out
 * idle.
 */
#include "framework/ObjectPool.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Quarrytone {

ObjectPool::ObjectPool(engine::Node& objectTemplate_, int initialSize, engine::Node* parent_,
                       PoolBehaviour poolBehaviour_)
    : objectTemplate(&objectTemplate_), parent(parent_), poolBehaviour(poolBehaviour_) {
    for (int i = 0; i < initialSize; ++i) CreateObject();
}

ObjectPool::~ObjectPool() {
    // Copies outlive the pool (they belong to the scene); make sure none points at it any more.
    for (auto& ref : poolObjects) {
        if (PoolObject* marker = ref.Get(); marker && marker->pool == this) marker->pool = nullptr;
    }
}

PoolObject* ObjectPool::CreateObject() {
    engine::Node* original = objectTemplate.Get();
    if (!original) {
        engine::Log::Error("[ObjectPool] The pool's template node was destroyed; no copy can be made.");
        return nullptr;
    }
    engine::Node* copy = original->GetScene().Instantiate(*original, nullptr);
    auto* marker = copy->AddComponent<PoolObject>();
    marker->pool = this;
    if (poolBehaviour == PoolBehaviour::AlphaGroup) {
        auto* group = copy->GetComponent<engine::AlphaGroup>();
        if (!group) group = copy->AddComponent<engine::AlphaGroup>();
        marker->alphaGroup = group;
    }
    poolObjects.emplace_back(marker);
    // Comes after the marker's alpha group is set: SetInUse skips a marker without one, which
    // would leave a new copy of an alpha-group pool unhidden.
    ReturnObjectToPool(*marker);
    return marker;
}

void ObjectPool::SetInUse(PoolObject& marker, bool inUse) {
    if (poolBehaviour == PoolBehaviour::AlphaGroup) {
        if (engine::AlphaGroup* group = marker.alphaGroup.Get()) {
            group->alpha = inUse ? 1.0f : 0.0f;
            group->interactable = inUse;
            group->blocksPointerRays = inUse;
        }
    } else {
        marker.GetNode()->SetActive(inUse);
    }
}

void ObjectPool::ReturnObjectToPool(PoolObject& marker) {
    marker.GetNode()->SetParent(parent.Get(), false);
    SetInUse(marker, false);
    marker.isInPool = true;
}

void ObjectPool::ReturnObjectToPool(engine::Node& node) {
    PoolObject* marker = node.GetComponent<PoolObject>();
    if (!marker || !marker->pool) {
        engine::Log::Warning("[ObjectPool] ReturnToPool:Node " + node.Name() + " does not belong to any pool.");
        return;
    }
    // Goes through the marker's own pool, so the copy gets that pool's parent and behaviour.
    marker->pool->ReturnObjectToPool(*marker);
}

void ObjectPool::ReturnAllObjectsToPool() {
    // By index: the list does not change here, but a handle may read as none if a caller broke the
    // rule and destroyed a copy.
    for (std::size_t i = 0; i < poolObjects.size(); ++i) {
        if (PoolObject* marker = poolObjects[i].Get()) ReturnObjectToPool(*marker);
    }
}

engine::Node* ObjectPool::GetObject(bool& instantiated) {
    instantiated = false;
    PoolObject* taken = nullptr;
    for (const auto& ref : poolObjects) {
        PoolObject* marker = ref.Get();
        if (marker && marker->isInPool) {
            taken = marker;
            break;
        }
    }
    // With two copies both in use, a call makes a third and reports true; once the first is
    // returned, the next call finds it again and reports false.
    if (!taken) {
        taken = CreateObject();
        if (!taken) return nullptr;
        instantiated = true;
    }
    // Needed for a new copy too, since CreateObject leaves it idle; without the flag change below,
    // the next call would hand out the same copy again.
    SetInUse(*taken, true);
    taken->isInPool = false;
    return taken->GetNode();
}

engine::Node* ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(instantiated);
}

engine::Node* ObjectPool::GetObject(engine::Node* parent_, bool& instantiated) {
    engine::Node* node = GetObject(instantiated);
    if (node) node->SetParent(parent_, false);
    return node;
}

engine::Node* ObjectPool::GetObject(engine::Node* parent_) {
    bool instantiated = false;
    return GetObject(parent_, instantiated);
}

}  // namespace Quarrytone
