#pragma once
// The static colliders (no RigidBody on their node), merged by anchor: all the static colliders
// under one parent node form one group, which Bullet sees as a few compound objects, one per cell
// of members lying close together (at most PhysicsSettings::maxPiecesPerStaticObject each; see
// CellPartition). A ball's contact test then walks only the pieces of the cells it overlaps, while
// a turned maze still moves a handful of broadphase entries however many pieces it has; every
// cell of a group takes its anchor's pose, so they move as one. Which group a collider belongs to
// is decided here alone (InItsGroup and Join); its cell is settled at each rebuild of the group.
// Private to the physics library.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/CellPartition.h"
#include "platform/physics/InsertionOrderedMap.h"

namespace engine {

class Collider;
class Node;
class PhysicsBodies;
struct ColliderRecord;
struct StaticGroup;

// One Bullet object of a group: a compound of members that lie close together, or a lone
// member's own shape.
struct StaticCell {
    std::unique_ptr<btCompoundShape> compound;  // nullptr: the object holds its one member's shape
    btTransform local = btTransform::getIdentity();  // that lone member's placement in the anchor
    btCollisionObject object;
    std::vector<ColliderRecord*> children;  // by child index in the compound
    bool childMoved = false;                // a member moved inside the anchor in this push
};

struct StaticGroup {
    Node* anchor = nullptr;  // nullptr: the scene root
    Ref<Node> anchorRef;
    std::vector<std::unique_ptr<StaticCell>> cells;  // in the order they enter Bullet
    std::vector<ColliderRecord*> members;  // a leaving member's slot is emptied, compacted before the rebuild
    std::size_t holes = 0;
    bool rebuild = true;
    bool inWorld = false;  // its cells are in Bullet
    std::uint64_t seenVersion = 0;  // the anchor's transform version last pushed
};

class StaticGroups {
public:
    // maxPiecesPerObject: the most members in one cell; 0 keeps each group in one object.
    StaticGroups(btCollisionWorld& world, int maxPiecesPerObject)
        : world_(world), maxPiecesPerObject_(maxPiecesPerObject) {}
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

    // Every group is split anew, into cells of at most `pieces` members, at the next Resolve.
    void SetMaxPiecesPerObject(int pieces);

    // Drops the emptied groups and rebuilds the changed ones into Bullet.
    void Resolve();
    // Pushes the poses of the groups whose anchor moved, with the members that moved inside
    // their anchor (they stay in their cell, which grows to hold them), and wakes the sleeping
    // bodies a moved group reaches.
    void PushPoses(PhysicsBodies& sleepers);

    // The collider at a child index of a cell's compound (a ray hit's), or nullptr.
    static Collider* MemberAt(const StaticCell& cell, int childIndex);
    int CountInWorld() const;
    int CountObjectsInWorld() const;  // cells of the groups in Bullet

private:
    void Rebuild(StaticGroup& group);
    void LeaveWorld(StaticGroup& group);

    btCollisionWorld& world_;
    int maxPiecesPerObject_;
    InsertionOrderedMap<Node, StaticGroup> groups_;  // by anchor; nullptr is the scene root
    // Scratch of Rebuild, kept to spare allocations at each level change.
    struct Placed {
        ColliderRecord* member;
        btTransform transform;
    };
    std::vector<Placed> placed_;
    std::vector<CellBounds> bounds_;
    CellPartition partition_;
    std::vector<std::size_t> partitionScratch_;
    std::vector<int> cellSizes_;
};

}  // namespace engine
