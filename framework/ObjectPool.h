#pragma once
// Keeps copies of one template node and hands them out and takes them back, so that play makes no
// new nodes once the pool is large enough. The pool never destroys a copy and never shrinks; it
// grows by one copy whenever it is asked for one while every copy is in use.
//
// Each copy is made with Scene::Instantiate at the scene root and carries a PoolObject marker on
// its root node. Idle copies wait under the pool's parent node (the scene root when none). Copies
// live as long as the scene; callers must not destroy a copy or a node holding one (return the
// copies first). The pool must outlive its use; dropping it detaches its markers, after which the
// static ReturnObjectToPool treats them as belonging to no pool.

#include <vector>

#include "framework/PoolBehaviour.h"
#include "framework/PoolObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Quarrytone {

class ObjectPool {
public:
    // Makes `initialSize` idle copies at once (none when it is 0 or less).
    ObjectPool(engine::Node& objectTemplate, int initialSize, engine::Node* parent = nullptr,
               PoolBehaviour poolBehaviour = PoolBehaviour::Node);
    ~ObjectPool();
    // Markers point at their pool, so a pool stays where it was made.
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // An idle copy (the first in creation order), switched to in use, or a new one when all are in
    // use. `instantiated` tells whether the copy was newly made. The copy stays under the pool's
    // parent. nullptr (with an error log) only when the template is gone and no copy is idle.
    engine::Node* GetObject();
    engine::Node* GetObject(bool& instantiated);
    // As above, then moved under `parent` (nullptr: the scene root), keeping its local values.
    engine::Node* GetObject(engine::Node* parent);
    engine::Node* GetObject(engine::Node* parent, bool& instantiated);

    // The matching untyped form, then the first component T on the copy's root node (or nullptr).
    template <class T>
    T* GetObject() {
        return ComponentOf<T>(GetObject());
    }
    template <class T>
    T* GetObject(bool& instantiated) {
        return ComponentOf<T>(GetObject(instantiated));
    }
    template <class T>
    T* GetObject(engine::Node* parent) {
        return ComponentOf<T>(GetObject(parent));
    }
    template <class T>
    T* GetObject(engine::Node* parent, bool& instantiated) {
        return ComponentOf<T>(GetObject(parent, instantiated));
    }

    // Puts that copy back: under the pool's parent keeping its local values (not its world
    // placement), switched to idle, marked idle. No check that the marker is this pool's; returning
    // an idle copy again repeats the same steps.
    void ReturnObjectToPool(PoolObject& marker);
    // Returns a node to the pool its marker names; a node without a marker (or whose pool is gone)
    // gets the warning "[ObjectPool] ReturnToPool:Node <name> does not belong to any pool." and is
    // left as it is.
    static void ReturnObjectToPool(engine::Node& node);
    // Returns every copy, in creation order, idle ones included.
    void ReturnAllObjectsToPool();

    // The markers of all copies, in creation order; never shortened.
    const std::vector<engine::Ref<PoolObject>>& PoolObjects() const { return poolObjects; }
    engine::Node* Parent() const { return parent.Get(); }
    PoolBehaviour Behaviour() const { return poolBehaviour; }

private:
    // Makes one more copy, idle, appended to poolObjects; nullptr when the template is gone.
    PoolObject* CreateObject();
    void SetInUse(PoolObject& marker, bool inUse);

    template <class T>
    static T* ComponentOf(engine::Node* node) {
        return node ? node->GetComponent<T>() : nullptr;
    }

    engine::Ref<engine::Node> objectTemplate;
    std::vector<engine::Ref<PoolObject>> poolObjects;
    engine::Ref<engine::Node> parent;
    PoolBehaviour poolBehaviour;
};

}  // namespace Quarrytone
