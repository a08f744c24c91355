/*
 * Merges static colliders into shared Bullet collision objects and keeps those in step with the
 * node tree. Joining or leaving edits a group's member list and flags the group; Resolve later
 * drops emptied groups and has Rebuild sort the members into cells, after which PushPoses follows
 * moved anchors without sorting again. Bullet holds raw pointers to the cells' objects and their
 * shapes, so a group leaves the world before either is replaced. Members point back at their
 * group, slot, cell and child index, and these must agree with the group's own lists.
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

Vec3 AnchorScale(const StaticGroup& g) { return g.anchor ? g.anchor->LossyScale() : Vec3(1.0f); }

btTransform AnchorPose(const StaticGroup& g) { return g.anchor ? PoseOf(*g.anchor) : btTransform::getIdentity(); }

// The member's placement inside its group: its local pose with the anchor's scale applied.
btTransform MemberTransform(ColliderRecord& p, const Vec3& anchorScale) {
    const Node& node = *p.collider->GetNode();
    // The local pose is remembered here so that PushPoses can tell a member that moved inside its
    // anchor from one that merely moved with it.
    p.seenLocalPos = node.LocalPosition();
    p.seenLocalRot = node.LocalRotation();
    // The anchor's scale stretches the node's position, while the collider's offset is only
    // rotated. With scale 2, position (3,0,0), no rotation and offset (0,1,0), the origin is
    // (6,1,0).
    const Vec3 origin = anchorScale * p.seenLocalPos + p.seenLocalRot * p.offset;
    return btTransform(ToBt(p.seenLocalRot * p.offsetRotation), ToBt(origin));
}

// Closes the emptied slots in order and renumbers the rest, since Leave finds a member by its
// slot: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
void CompactMembers(StaticGroup& g) {
    auto& m = g.members;
    m.erase(std::remove(m.begin(), m.end(), nullptr), m.end());
    for (std::size_t i = 0; i < m.size(); ++i) m[i]->memberSlot = i;
    g.holes = 0;
}

}  // namespace

StaticGroups::~StaticGroups() {
    for (StaticGroup& g : groups_) LeaveWorld(g);
}

// False for a collider in no group. The group is tested first because a null anchor is a valid
// one, the scene root's.
bool StaticGroups::InItsGroup(const ColliderRecord& p) { return p.group && p.group->anchor == AnchorFor(p); }

void StaticGroups::Join(ColliderRecord& p) {
    Node* anchor = AnchorFor(p);
    p.group = &groups_.FindOrAdd(anchor, [&] {
        auto g = std::make_unique<StaticGroup>();
        g->anchor = anchor;
        g->anchorRef = Ref<Node>(anchor);
        return g;
    });
    // The slot counts holes too, so it stays a true index until CompactMembers renumbers the list.
    p.memberSlot = p.group->members.size();
    p.group->members.push_back(&p);
    p.group->rebuild = true;
}

// The collider must be in a group. Its slot is emptied rather than erased, so the other members'
// slots stay valid when many leave in a row.
void StaticGroups::Leave(ColliderRecord& p) {
    StaticGroup& g = *p.group;
    LeaveWorld(g);
    g.members[p.memberSlot] = nullptr;
    ++g.holes;
    g.rebuild = true;
    p.group = nullptr;
    p.cell = nullptr;
}

void StaticGroups::ReleaseShapes(StaticGroup& g) {
    LeaveWorld(g);
    g.rebuild = true;
}

void StaticGroups::LeaveWorld(StaticGroup& g) {
    if (!g.inWorld) return;
    for (auto& cell : g.cells) world_.removeCollisionObject(&cell->object);
    g.inWorld = false;
}

void StaticGroups::SetMaxPiecesPerObject(int pieces) {
    maxPiecesPerObject_ = pieces;
    for (StaticGroup& g : groups_) g.rebuild = true;
}

void StaticGroups::Resolve() {
    for (StaticGroup& g : groups_) {
        // Compaction comes first: Rebuild dereferences each member, and a group whose members have
        // all left shows as empty only once its holes are gone.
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
    const Vec3 anchorScale = AnchorScale(g);
    placed_.clear();
    bounds_.clear();
    for (ColliderRecord* p : g.members) {
        p->cell = nullptr;
        p->childIndex = -1;
        // A member without a shape stays in the group but gets no cell, and PushPoses passes over
        // it.
        if (!p->shape) continue;
        const btTransform t = MemberTransform(*p, anchorScale);
        p->poseVersion = p->collider->GetNode()->TransformVersion();
        btVector3 lo, hi;
        // The bounds are taken in the anchor's frame, so the split into cells does not depend on
        // where the anchor stands or how it is turned.
        p->shape->getAabb(t, lo, hi);
        placed_.push_back({p, t});
        bounds_.push_back({FromBt(lo), FromBt(hi)});
    }
    PartitionIntoCells(bounds_, maxPiecesPerObject_, partition_, partitionScratch_);
    const auto cellCount = static_cast<std::size_t>(partition_.cells);
    // Cells beyond the count may go (they are out of Bullet); the ones kept are refilled.
    if (g.cells.size() > cellCount) g.cells.resize(cellCount);
    while (g.cells.size() < cellCount) {
        auto cell = std::make_unique<StaticCell>();
        cell->object.setUserIndex(kOwnerGroup);
        cell->object.setUserPointer(cell.get());
        g.cells.push_back(std::move(cell));
    }
    // A split group's cell of one member holds that member's shape as it is: a ball meets it
    // without a compound's bookkeeping. Kept in one object, a group stays a compound at any size.
    cellSizes_.assign(cellCount, 0);
    for (int c : partition_.cellOf) ++cellSizes_[static_cast<std::size_t>(c)];
    for (std::size_t c = 0; c < cellCount; ++c) {
        StaticCell& cell = *g.cells[c];
        cell.children.clear();
        cell.local = btTransform::getIdentity();
        cell.compound.reset();
        // With a limit of 4, a cell of three members gets a compound and a cell of one does not;
        // with a limit of 0 even a single member gets one.
        if (maxPiecesPerObject_ <= 0 || cellSizes_[c] > 1) {
            cell.compound = std::make_unique<btCompoundShape>(true, cellSizes_[c]);
        }
    }
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        StaticCell& cell = *g.cells[static_cast<std::size_t>(partition_.cellOf[i])];
        ColliderRecord& p = *placed_[i].member;
        if (cell.compound) {
            cell.compound->addChildShape(placed_[i].transform, p.shape.get());
        } else {
            cell.local = placed_[i].transform;
        }
        // The child index is the member's place in both the compound and the children list, as
        // both are appended in the same order. MemberAt and PushPoses rely on that.
        p.cell = &cell;
        p.childIndex = static_cast<int>(cell.children.size());
        cell.children.push_back(&p);
    }
    // With no cells there is nothing to add, and the group stays marked as out of the world.
    if (g.cells.empty()) return;
    // The first member that has a shape gives its friction and bounciness to all the group's
    // cells.
    const Collider& first = *placed_.front().member->collider;
    const btTransform pose = AnchorPose(g);
    for (auto& cell : g.cells) {
        cell->object.setCollisionShape(cell->compound ? cell->compound.get() : cell->children.front()->shape.get());
        cell->object.setFriction(first.friction);
        cell->object.setRestitution(first.bounciness);
        cell->object.setWorldTransform(pose * cell->local);
        world_.addCollisionObject(&cell->object, kStaticGroup, kStaticMask);
    }
    // The poses just set are current, so PushPoses skips this group until its anchor's version
    // changes again.
    g.seenVersion = g.anchor ? g.anchor->TransformVersion() : 0;
    g.inWorld = true;
}

void StaticGroups::PushPoses(PhysicsBodies& sleepers) {
    for (StaticGroup& g : groups_) {
        if (!g.inWorld || !g.anchor) continue;
        const std::uint64_t version = g.anchor->TransformVersion();
        if (version == g.seenVersion) continue;
        g.seenVersion = version;
        const btTransform pose = AnchorPose(g);
        const Vec3 anchorScale = AnchorScale(g);
        for (ColliderRecord* p : g.members) {
            if (!p->cell) continue;
            const Node& node = *p->collider->GetNode();
            const std::uint64_t v = node.TransformVersion();
            if (v == p->poseVersion) continue;
            p->poseVersion = v;
            // A new version with an unchanged local pose means the member was carried along by its
            // anchor, which the cell's own transform covers.
            if (node.LocalPosition() == p->seenLocalPos && node.LocalRotation() == p->seenLocalRot) continue;
            StaticCell& cell = *p->cell;
            if (cell.compound) {
                // Passing false puts off the compound's bounds, which are recalculated once per
                // cell below however many of its children moved.
                cell.compound->updateChildTransform(p->childIndex, MemberTransform(*p, anchorScale), false);
                cell.childMoved = true;
            } else {
                cell.local = MemberTransform(*p, anchorScale);
            }
        }
        // The box starts inside out, so the first cell's bounds replace it whole and later ones
        // widen it.
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (auto& cell : g.cells) {
            if (cell->childMoved) cell->compound->recalculateLocalAabb();
            cell->childMoved = false;
            cell->object.setWorldTransform(pose * cell->local);
            btVector3 cellLo, cellHi;
            cell->object.getCollisionShape()->getAabb(cell->object.getWorldTransform(), cellLo, cellHi);
            lo.setMin(cellLo);
            hi.setMax(cellHi);
        }
        sleepers.WakeSleepersIn(lo, hi);
    }
}

Collider* StaticGroups::MemberAt(const StaticCell& cell, int childIndex) {
    // A lone member's shape is no compound child, so the index is ignored here.
    if (!cell.compound) return cell.children.empty() ? nullptr : cell.children.front()->collider;
    if (childIndex < 0 || childIndex >= static_cast<int>(cell.children.size())) return nullptr;
    return cell.children[static_cast<std::size_t>(childIndex)]->collider;
}

int StaticGroups::CountInWorld() const {
    int count = 0;
    for (const StaticGroup& g : groups_) count += g.inWorld ? 1 : 0;
    return count;
}

int StaticGroups::CountObjectsInWorld() const {
    int count = 0;
    for (const StaticGroup& g : groups_) count += g.inWorld ? static_cast<int>(g.cells.size()) : 0;
    return count;
}

}  // namespace engine
