/*
 * Keeps one Bullet object per anchor node, its compound made of the members' shapes. Join and
 * Leave only edit the member list and flag the group; Resolve then compacts, drops or rebuilds it,
 * and PushPoses moves groups already in Bullet without rebuilding them. A record's memberSlot is
 * its place in the member list and its childIndex its place in the compound, and the two can
 * differ. A group in Bullet has no emptied slots, because Leave takes it out and Resolve compacts
 * before it rebuilds.
 */
#include "platform/physics/world/StaticGroups.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/world/BulletConversions.h"
#include "platform/physics/world/ColliderRecord.h"
#include "platform/physics/world/CollisionFilters.h"
#include "platform/physics/world/PhysicsBodies.h"

namespace engine {

namespace {

Node* AnchorFor(const ColliderRecord& p) { return p.collider->GetNode()->Parent(); }

// For the scene root the scale is one and the pose the identity, so a member's local pose serves
// as its world pose.
Vec3 AnchorScale(const StaticGroup& g) { return g.anchor ? g.anchor->LossyScale() : Vec3(1.0f); }

btTransform AnchorPose(const StaticGroup& g) { return g.anchor ? PoseOf(*g.anchor) : btTransform::getIdentity(); }

// The member's placement inside its group: its local pose with the anchor's scale applied.
btTransform MemberTransform(ColliderRecord& p, const Vec3& anchorScale) {
    const Node& node = *p.collider->GetNode();
    // Remembers the local pose used, which PushPoses compares with to find members that moved
    // inside their anchor.
    p.seenLocalPos = node.LocalPosition();
    p.seenLocalRot = node.LocalRotation();
    // The offset already carries the collider's world scale from ShapeBuilder, so only the
    // position is scaled here. With anchor scale 2, position (3, 0, 0), offset (0, 1, 0) and no
    // rotation, the origin is (6, 1, 0).
    const Vec3 origin = anchorScale * p.seenLocalPos + p.seenLocalRot * p.offset;
    return btTransform(ToBt(p.seenLocalRot), ToBt(origin));
}

void CompactMembers(StaticGroup& g) {
    auto& m = g.members;
    m.erase(std::remove(m.begin(), m.end(), nullptr), m.end());
    // Leave finds a member by its slot, so the slots are renumbered: in [A, null, C], C goes from
    // slot 2 to 1.
    for (std::size_t i = 0; i < m.size(); ++i) m[i]->memberSlot = i;
    g.holes = 0;
}

}  // namespace

StaticGroups::~StaticGroups() {
    for (StaticGroup& g : groups_) {
        if (g.inWorld) world_.removeCollisionObject(&g.object);
    }
}

bool StaticGroups::InItsGroup(const ColliderRecord& p) { return p.group && p.group->anchor == AnchorFor(p); }

void StaticGroups::Join(ColliderRecord& p) {
    Node* anchor = AnchorFor(p);
    p.group = &groups_.FindOrAdd(anchor, [&] {
        auto g = std::make_unique<StaticGroup>();
        g->anchor = anchor;
        g->anchorRef = Ref<Node>(anchor);
        g->object.setUserIndex(kOwnerGroup);
        g->object.setUserPointer(g.get());
        return g;
    });
    p.memberSlot = p.group->members.size();
    p.group->members.push_back(&p);
    // A group already in Bullet keeps its old compound until the rebuild; the new member is not
    // part of it yet.
    p.group->rebuild = true;
}

void StaticGroups::Leave(ColliderRecord& p) {
    // The record must be in a group; Detach checks this before calling.
    StaticGroup& g = *p.group;
    LeaveWorld(g);
    // Emptying the slot instead of erasing it keeps the other members' memberSlot valid.
    g.members[p.memberSlot] = nullptr;
    ++g.holes;
    g.rebuild = true;
    p.group = nullptr;
}

void StaticGroups::ReleaseShapes(StaticGroup& g) {
    LeaveWorld(g);
    g.rebuild = true;
}

void StaticGroups::LeaveWorld(StaticGroup& g) {
    if (!g.inWorld) return;
    world_.removeCollisionObject(&g.object);
    g.inWorld = false;
}

void StaticGroups::Resolve() {
    for (StaticGroup& g : groups_) {
        // Comes before the empty test: a group whose two members both left still has size 2 until
        // its holes are closed.
        if (g.holes > 0) CompactMembers(g);
        // An emptied group is dropped before any rebuild: its anchor node may be gone already.
        if (g.members.empty()) {
            LeaveWorld(g);
            groups_.Erase(g.anchor);  // leaves a hole: the loop goes on safely
            continue;
        }
        if (g.rebuild) Rebuild(g);
    }
    groups_.Compact();
}

void StaticGroups::Rebuild(StaticGroup& g) {
    g.rebuild = false;
    LeaveWorld(g);
    g.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(g.members.size()));
    const Vec3 anchorScale = AnchorScale(g);
    int index = 0;
    for (ColliderRecord* p : g.members) {
        p->childIndex = -1;
        // A member without a shape, such as a mesh collider with fewer than four vertices, takes
        // no child index: A, B without a shape and C get 0, -1 and 1.
        if (!p->shape) continue;
        g.compound->addChildShape(MemberTransform(*p, anchorScale), p->shape.get());
        p->childIndex = index++;
        p->poseVersion = p->collider->GetNode()->TransformVersion();
    }
    // With no shape at all the group stays out of Bullet; a shape built later sets the rebuild
    // flag again through ReleaseShapes.
    if (index == 0) return;
    // A Bullet object has a single friction and restitution, so the first member's values, read at
    // each rebuild, hold for the whole group.
    const Collider& first = *g.members.front()->collider;
    g.object.setCollisionShape(g.compound.get());
    g.object.setFriction(first.friction);
    g.object.setRestitution(first.bounciness);
    g.object.setWorldTransform(AnchorPose(g));
    g.seenVersion = g.anchor ? g.anchor->TransformVersion() : 0;
    world_.addCollisionObject(&g.object, kStaticGroup, kStaticMask);
    g.inWorld = true;
}

void StaticGroups::PushPoses(PhysicsBodies& sleepers) {
    for (StaticGroup& g : groups_) {
        if (!g.inWorld || !g.anchor) continue;
        const std::uint64_t version = g.anchor->TransformVersion();
        if (version == g.seenVersion) continue;
        g.seenVersion = version;
        g.object.setWorldTransform(AnchorPose(g));
        const Vec3 anchorScale = AnchorScale(g);
        bool childMoved = false;
        for (ColliderRecord* p : g.members) {
            if (p->childIndex < 0) continue;
            const Node& node = *p->collider->GetNode();
            const std::uint64_t v = node.TransformVersion();
            if (v == p->poseVersion) continue;
            p->poseVersion = v;
            // A member merely carried by its anchor keeps its local pose, and its child transform
            // is relative to the group, so it needs no update.
            if (node.LocalPosition() == p->seenLocalPos && node.LocalRotation() == p->seenLocalRot) continue;
            // Passing false puts off the compound's bounds, which are recalculated once after the
            // loop however many members moved.
            g.compound->updateChildTransform(p->childIndex, MemberTransform(*p, anchorScale), false);
            childMoved = true;
        }
        if (childMoved) g.compound->recalculateLocalAabb();
        // Done last, since the search for sleepers uses the object's bounds, which must be those
        // of the new pose.
        sleepers.WakeSleepersNear(g.object);
    }
}

Collider* StaticGroups::MemberAt(const StaticGroup& g, int childIndex) {
    Collider* found = nullptr;
    // Searches by childIndex because it is not a slot number once a member without a shape comes
    // earlier in the list.
    for (const ColliderRecord* p : g.members) {
        if (p && p->childIndex == childIndex) found = p->collider;
    }
    return found;
}

int StaticGroups::CountInWorld() const {
    int count = 0;
    for (const StaticGroup& g : groups_) count += g.inWorld ? 1 : 0;
    return count;
}

}  // namespace engine
