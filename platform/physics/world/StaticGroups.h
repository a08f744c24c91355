#pragma once
// The static colliders (no RigidBody on their node), merged by anchor into compound objects: all
// the static colliders under one parent node are one Bullet object, so a turned maze moves one
// broadphase entry however many pieces it has. Which group a collider belongs to is decided here
// alone (InItsGroup and Join); a finer split of a parent's colliders into several compounds is a
// change of that choice and of the group key. Private to the physics library.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/InsertionOrderedMap.h"

namespace engine {

class Collider;
class Node;
class PhysicsBodies;
struct ColliderRecord;

struct StaticGroup {
    Node* anchor = nullptr;  // nullptr: the scene root
    Ref<Node> anchorRef;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionObject object;
    std::vector<ColliderRecord*> members;  // a leaving member's slot is emptied, compacted before the rebuild
    std::size_t holes = 0;
    bool rebuild = true;
    bool inWorld = false;
    std::uint64_t seenVersion = 0;  // the anchor's transform version last pushed
};

class StaticGroups {
public:
    explicit StaticGroups(btCollisionWorld& world) : world_(world) {}
    ~StaticGroups();  // takes the groups out of Bullet
    StaticGroups(const StaticGroups&) = delete;
    StaticGroups& operator=(const StaticGroups&) = delete;

    // True while the static collider sits in the group its node's place calls for.
    static bool InItsGroup(const ColliderRecord& record);
    // Adds the collider to the group its node's place calls for (made when new); the group is
    // rebuilt at the next Resolve.
    void Join(ColliderRecord& record);
    // Takes the collider out of its group in constant time (a cleared level drops hundreds of
    // members of one group). The group leaves Bullet at once, since it may hold the collider's
    // shape, and is rebuilt at the next Resolve.
    void Leave(ColliderRecord& record);
    // A member's shape is about to be replaced: the group leaves Bullet until it is rebuilt.
    void ReleaseShapes(StaticGroup& group);

    // Drops the emptied groups and rebuilds the changed ones into Bullet.
    void Resolve();
    // Pushes the poses of the groups whose anchor moved, with the members that moved inside
    // their anchor, and wakes the sleeping bodies a moved group reaches.
    void PushPoses(PhysicsBodies& sleepers);

    // The collider at a child index of the group's compound (a ray hit's), or nullptr.
    static Collider* MemberAt(const StaticGroup& group, int childIndex);
    int CountInWorld() const;

private:
    void Rebuild(StaticGroup& group);
    void LeaveWorld(StaticGroup& group);

    btCollisionWorld& world_;
    InsertionOrderedMap<Node, StaticGroup> groups_;  // by anchor; nullptr is the scene root
};

}  // namespace engine
