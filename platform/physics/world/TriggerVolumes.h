#pragma once
// The trigger colliders' volumes in Bullet and their entries. A volume takes no part in contact
// response; after a step the manifolds of the step give, per trigger, the body colliders that
// overlap it, and each one that was not inside at the last step is an entry. Private to the
// physics library.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Collider;
class Node;
struct ColliderRecord;

class TriggerVolumes {
public:
    explicit TriggerVolumes(btCollisionWorld& world) : world_(world) {}
    ~TriggerVolumes();  // takes the volumes out of Bullet
    TriggerVolumes(const TriggerVolumes&) = delete;
    TriggerVolumes& operator=(const TriggerVolumes&) = delete;

    // Puts the trigger collider's volume into Bullet at its node's pose (unless it has no shape).
    void Enter(ColliderRecord& record);
    // Takes the collider's volume out of Bullet, if it is in.
    void Leave(ColliderRecord& record);
    // Forgets what the collider was inside of, or what was inside it.
    void DropPairsOf(const ColliderRecord& record);

    // Pushes the poses of the volumes whose node moved.
    void PushPoses();

    // A collider of a body that entered a trigger during the last step.
    struct Entry {
        Ref<Node> triggerNode;
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    // The entries of the last step, from its contact manifolds; each pair is reported once, then
    // again only after it has been apart for a step.
    std::vector<Entry> CollectEntries(btCollisionDispatcher& dispatcher);

    int CountInWorld() const { return static_cast<int>(inWorld_.size()); }

private:
    btCollisionWorld& world_;
    std::vector<ColliderRecord*> inWorld_;            // the volumes in Bullet (slot: triggerSlot)
    std::unordered_set<std::uint64_t> insidePairs_;  // (trigger id << 32) | other id
};

}  // namespace engine
