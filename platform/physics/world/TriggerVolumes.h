#pragma once
// The trigger colliders' volumes in Bullet and their entries. A volume takes no part in contact
// response; after a step the manifolds of the step give, per trigger, the body colliders that
// overlap it, and each one that was not inside at the last step is an entry. Those overlaps are
// the ones at the start of the step (that is when Bullet looks), so the bodies that went far
// between two looks are followed along their way as well (FollowMovedBodies). Private to the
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
class PhysicsBodies;
struct BodyRecord;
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
    // After CollectEntries: a body that went further than its continuous-collision threshold,
    // in its own motion through the step (a coarse step, a ball flung fast) or carried by its
    // parent before it (a maze turned far between two steps), is followed along that way, and
    // every volume it touched there (where it began, on the way, where it ended) adds an entry,
    // unless the body was inside it already. One it is left inside counts as inside from then
    // on, so that the next step does not report it again. A volume that moved in the same step
    // as the carrying parent saw no carried motion relative to it.
    void FollowMovedBodies(PhysicsBodies& bodies, std::vector<Entry>& entries);

    int CountInWorld() const { return static_cast<int>(inWorld_.size()); }

private:
    // The volumes touched by `probe` where it stands (it need not be in the world), added to `out`.
    void TouchedAt(btCollisionObject& probe, std::vector<ColliderRecord*>& out);
    // The volumes a sphere meets on its way from `from` to `to` (not those it starts in).
    void MetAlong(const btSphereShape& sphere, const btVector3& from, const btVector3& to,
                  std::vector<ColliderRecord*>& out);
    // One way of one body (see FollowMovedBodies).
    void Follow(BodyRecord& body, const btVector3& from, const btVector3& to, bool carried, std::vector<Entry>& entries);

    btCollisionWorld& world_;
    std::vector<ColliderRecord*> inWorld_;             // the volumes in Bullet (slot: triggerSlot)
    std::unordered_set<std::uint64_t> insidePairs_;   // (trigger id << 32) | other id
    std::unordered_set<std::uint64_t> insideBefore_;  // insidePairs_ as the step before left it
    std::uint64_t step_ = 0;                          // counts PushPoses, one a step
    std::vector<std::uint64_t> reported_;             // pairs reported by this step's following
};

}  // namespace engine
