/*
 * Keeps trigger colliders in Bullet as objects without contact response and reports when a body's
 * part enters one. Within a step, PushPoses comes first, then CollectEntries turns the
 * dispatcher's contacts into the set of pairs now inside, and FollowMovedBodies adds the volumes
 * that fast or carried bodies met between the poses Bullet tested. The later stages read what the
 * earlier ones leave behind: the step number, and the present and previous pair sets. A pair is
 * one number made of the volume's id and the part's id.
 */
#include "platform/physics/world/TriggerVolumes.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/world/BulletConversions.h"
#include "platform/physics/world/ColliderRecord.h"
#include "platform/physics/world/CollisionFilters.h"
#include "platform/physics/world/PhysicsBodies.h"

namespace engine {

namespace {

btTransform VolumePose(const ColliderRecord& p) {
    const btTransform node = PoseOf(*p.collider->GetNode());
    return node * btTransform(ToBt(p.offsetRotation), ToBt(p.offset));
}

}  // namespace

TriggerVolumes::~TriggerVolumes() {
    for (ColliderRecord* p : inWorld_) world_.removeCollisionObject(p->triggerObject.get());
}

// The volume must not already be in the world, as this appends it without looking. The Bullet
// object is made once and reused after a Leave, and it points back at the record, which must
// therefore keep its address. Without a shape nothing is added to Bullet.
void TriggerVolumes::Enter(ColliderRecord& p) {
    if (!p.triggerObject) {
        p.triggerObject = std::make_unique<btCollisionObject>();
        p.triggerObject->setUserIndex(kOwnerTrigger);
        p.triggerObject->setUserPointer(&p);
        p.triggerObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    if (p.shape) {
        p.triggerObject->setCollisionShape(p.shape.get());
        p.triggerObject->setWorldTransform(VolumePose(p));
        world_.addCollisionObject(p.triggerObject.get(), kTriggerGroup, kTriggerMask);
        p.triggerInWorld = true;
        p.triggerSlot = inWorld_.size();
        inWorld_.push_back(&p);
    }
    p.poseVersion = p.collider->GetNode()->TransformVersion();
}

void TriggerVolumes::Leave(ColliderRecord& p) {
    if (!p.triggerInWorld) return;
    world_.removeCollisionObject(p.triggerObject.get());
    p.triggerInWorld = false;
    // Swap-remove: the order of the volumes changes nothing in Bullet.
    ColliderRecord* last = inWorld_.back();
    // With [A, B, C], removing A gives [C, B] and C takes slot 0. When the leaving volume is
    // itself the last, it is written over itself and then popped.
    inWorld_[p.triggerSlot] = last;
    last->triggerSlot = p.triggerSlot;
    inWorld_.pop_back();
}

void TriggerVolumes::PushPoses() {
    // The step advances even if no volume moved, so a stamp from an earlier step never equals the
    // current one in Follow.
    ++step_;
    for (ColliderRecord* p : inWorld_) {
        const std::uint64_t version = p->collider->GetNode()->TransformVersion();
        if (version == p->poseVersion) continue;
        p->poseVersion = version;
        p->triggerObject->setWorldTransform(VolumePose(*p));
        p->triggerMovedAtStep = step_;
    }
}

std::vector<TriggerVolumes::Entry> TriggerVolumes::CollectEntries(btCollisionDispatcher& dispatcher) {
    std::unordered_set<std::uint64_t> now;
    std::vector<Entry> entries;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        bool aIsTrigger = a->getUserIndex() == kOwnerTrigger;
        bool bIsTrigger = b->getUserIndex() == kOwnerTrigger;
        // Skips pairs of two triggers as well as pairs with none.
        if (aIsTrigger == bIsTrigger) continue;
        const btCollisionObject* other = aIsTrigger ? b : a;
        if (other->getUserIndex() != kOwnerBody) continue;
        // -2 stands for no touching point found, since -1 is itself an index that PartAt is asked
        // for.
        int touching = -2;
        for (int k = 0; k < m->getNumContacts() && touching == -2; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // A manifold can hold points that are still apart, so one at zero distance or deeper
            // is needed. The index is taken from the body's side of the point, to name the part
            // that touches.
            if (pt.getDistance() <= 0.0f) touching = aIsTrigger ? pt.m_index1 : pt.m_index0;
        }
        if (touching == -2) continue;  // near, not overlapping
        auto* trigger = static_cast<ColliderRecord*>((aIsTrigger ? a : b)->getUserPointer());
        ColliderRecord* part = PhysicsBodies::PartAt(*static_cast<BodyRecord*>(other->getUserPointer()), touching);
        if (!part) continue;
        // The volume's id fills the high 32 bits and the part's the low ones: volume 3 and part 7
        // give 3 * 4294967296 + 7 = 12884901895.
        const std::uint64_t key = (static_cast<std::uint64_t>(trigger->id) << 32) | part->id;
        // Several manifolds may join the same two colliders; the pair counts once.
        if (!now.insert(key).second) continue;
        if (insidePairs_.count(key) == 0) {
            entries.push_back({Ref<Node>(trigger->collider->GetNode()), Ref<Collider>(trigger->collider),
                               Ref<Collider>(part->collider)});
        }
    }
    // The previous set is kept because Follow needs to know who was inside before a body was
    // carried.
    insideBefore_ = std::move(insidePairs_);
    insidePairs_ = std::move(now);
    return entries;
}

// Adds the volumes the probe overlaps at its present pose. The list may already hold some, and
// Bullet calls back for each contact point, so a volume is looked up before it is added.
void TriggerVolumes::TouchedAt(btCollisionObject& probe, std::vector<ColliderRecord*>& out) {
    struct Touch : btCollisionWorld::ContactResultCallback {
        std::vector<ColliderRecord*>* out = nullptr;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > 0.0f) return 0.0f;
            // The trigger can be on either side of the contact.
            for (const btCollisionObjectWrapper* side : {a, b}) {
                const btCollisionObject* object = side->getCollisionObject();
                if (object->getUserIndex() != kOwnerTrigger) continue;
                auto* volume = static_cast<ColliderRecord*>(object->getUserPointer());
                if (std::find(out->begin(), out->end(), volume) == out->end()) out->push_back(volume);
            }
            return 0.0f;
        }
    } touch;
    touch.out = &out;
    touch.m_collisionFilterGroup = kDynamicGroup;
    touch.m_collisionFilterMask = kTriggerGroup;
    world_.contactTest(&probe, touch);
}

// Sweeps the sphere from one point to the other and adds the volumes it meets, not just the
// nearest, to a list that may already hold some.
void TriggerVolumes::MetAlong(const btSphereShape& sphere, const btVector3& from, const btVector3& to,
                              std::vector<ColliderRecord*>& out) {
    struct Hits : btCollisionWorld::ConvexResultCallback {
        std::vector<ColliderRecord*>* out = nullptr;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
            const btCollisionObject* object = result.m_hitCollisionObject;
            if (object->getUserIndex() == kOwnerTrigger) {
                auto* volume = static_cast<ColliderRecord*>(object->getUserPointer());
                if (std::find(out->begin(), out->end(), volume) == out->end()) out->push_back(volume);
            }
            return m_closestHitFraction;  // unchanged: every volume along the way counts
        }
    } hits;
    hits.out = &out;
    hits.m_collisionFilterGroup = kDynamicGroup;
    hits.m_collisionFilterMask = kTriggerGroup;
    const btQuaternion still = btQuaternion::getIdentity();
    world_.convexSweepTest(&sphere, btTransform(still, from), btTransform(still, to), hits);
}

void TriggerVolumes::Follow(BodyRecord& b, const btVector3& from, const btVector3& to, bool carried,
                            std::vector<Entry>& entries) {
    // A way no longer than the body's motion threshold is left to the ordinary contacts: with a
    // threshold of 0.5, a move of 0.5 is skipped and one of 0.6 is followed.
    if ((to - from).length() <= b.rb->getCcdMotionThreshold()) return;
    ColliderRecord* part = PhysicsBodies::PartAt(b, -1);
    if (!part) return;
    btVector3 centre;
    btScalar radius = 0.0f;
    b.rb->getCollisionShape()->getBoundingSphere(centre, radius);
    // The bounding sphere stands in for the body's shape along the way, so its rotation need not
    // be followed.
    const btSphereShape sphere(radius);
    std::vector<ColliderRecord*> touched, atEnd;
    MetAlong(sphere, from, to, touched);
    btCollisionObject probe;  // the body as it stood where the way began
    probe.setCollisionShape(const_cast<btSphereShape*>(&sphere));
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
    // Volumes overlapped at the start are gathered by their own test, so they do not depend on
    // what the sweep reports there.
    TouchedAt(probe, touched);
    // A carried body's end is where this step began: what it touches there, Bullet has seen.
    if (!carried) TouchedAt(*b.rb, atEnd);
    for (ColliderRecord* volume : atEnd) {
        if (std::find(touched.begin(), touched.end(), volume) == touched.end()) touched.push_back(volume);
    }
    for (ColliderRecord* volume : touched) {
        // A volume moved in this step no longer stands where it did before it, so a carried way is
        // not judged against its new pose.
        if (carried && volume->triggerMovedAtStep == step_) continue;
        const std::uint64_t key = (static_cast<std::uint64_t>(volume->id) << 32) | part->id;
        // Inside where the way began is a stay, not an entry.
        const bool wasInside = carried ? insideBefore_.count(key) != 0 : insidePairs_.count(key) != 0;
        // Pairs in the present set were already handled by CollectEntries, and the reported list
        // stops a carried way and the step's own way from both reporting one volume.
        if (wasInside || insidePairs_.count(key) != 0 ||
            std::find(reported_.begin(), reported_.end(), key) != reported_.end()) {
            continue;
        }
        reported_.push_back(key);
        entries.push_back({Ref<Node>(volume->collider->GetNode()), Ref<Collider>(volume->collider),
                           Ref<Collider>(part->collider)});
    }
    // Recorded after the loop, since a pair added earlier would pass for a stay and lose its
    // entry. A volume still touched at the end is then no new entry in the next CollectEntries,
    // while one merely passed through is not recorded and can be entered again.
    for (ColliderRecord* volume : atEnd) insidePairs_.insert((static_cast<std::uint64_t>(volume->id) << 32) | part->id);
}

void TriggerVolumes::FollowMovedBodies(PhysicsBodies& bodies, std::vector<Entry>& entries) {
    // The list spans both ways of a body within this call. The carried way is followed first, so
    // its entries precede those of the body's own motion.
    reported_.clear();
    bodies.ForEachFollowed([&](BodyRecord& b) {
        if (b.carried) Follow(b, b.carriedFrom, b.stepStart, true, entries);
        Follow(b, b.stepStart, b.rb->getWorldTransform().getOrigin(), false, entries);
    });
}

// Forgets the pairs in which the collider is either the volume or the part. If it still overlaps
// at the next CollectEntries, that counts as a new entry.
void TriggerVolumes::DropPairsOf(const ColliderRecord& p) {
    for (auto it = insidePairs_.begin(); it != insidePairs_.end();) {
        const std::uint32_t t = static_cast<std::uint32_t>(*it >> 32);
        const std::uint32_t o = static_cast<std::uint32_t>(*it & 0xffffffffu);
        it = (t == p.id || o == p.id) ? insidePairs_.erase(it) : std::next(it);
    }
}

}  // namespace engine
