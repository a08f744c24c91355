#pragma once
// The marker on the root node of every pooled copy: the pool that made it, whether it is idle, and
// (in alpha-group pools) the alpha group that shows or hides it. It lets any code hand a node back
// to its own pool without holding the pool (ObjectPool::ReturnObjectToPool(node)).

#include "platform/core/AlphaGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quarrytone {

class ObjectPool;

class PoolObject : public engine::Component {
public:
    // True while the copy is idle in its pool.
    bool isInPool = false;
    // The pool that made the copy; nullptr once that pool has been dropped.
    ObjectPool* pool = nullptr;
    // The copy's alpha group; set only in alpha-group pools.
    engine::Ref<engine::AlphaGroup> alphaGroup;

    // A copy of a pooled node keeps pointing at its own alpha group, not the original's.
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Quarrytone
