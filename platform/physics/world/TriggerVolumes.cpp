#include "platform/physics/world/TriggerVolumes.h"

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
    btTransform t = PoseOf(*p.collider->GetNode());
    t.setOrigin(t * ToBt(p.offset));
    return t;
}

}  // namespace

TriggerVolumes::~TriggerVolumes() {
    for (ColliderRecord* p : inWorld_) world_.removeCollisionObject(p->triggerObject.get());
}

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
    inWorld_[p.triggerSlot] = last;
    last->triggerSlot = p.triggerSlot;
    inWorld_.pop_back();
}

void TriggerVolumes::PushPoses() {
    for (ColliderRecord* p : inWorld_) {
        const std::uint64_t version = p->collider->GetNode()->TransformVersion();
        if (version == p->poseVersion) continue;
        p->poseVersion = version;
        p->triggerObject->setWorldTransform(VolumePose(*p));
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
        if (aIsTrigger == bIsTrigger) continue;
        const btCollisionObject* other = aIsTrigger ? b : a;
        if (other->getUserIndex() != kOwnerBody) continue;
        int touching = -2;
        for (int k = 0; k < m->getNumContacts() && touching == -2; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() <= 0.0f) touching = aIsTrigger ? pt.m_index1 : pt.m_index0;
        }
        if (touching == -2) continue;  // near, not overlapping
        auto* trigger = static_cast<ColliderRecord*>((aIsTrigger ? a : b)->getUserPointer());
        ColliderRecord* part = PhysicsBodies::PartAt(*static_cast<BodyRecord*>(other->getUserPointer()), touching);
        if (!part) continue;
        const std::uint64_t key = (static_cast<std::uint64_t>(trigger->id) << 32) | part->id;
        if (!now.insert(key).second) continue;
        if (insidePairs_.count(key) == 0) {
            entries.push_back({Ref<Node>(trigger->collider->GetNode()), Ref<Collider>(trigger->collider),
                               Ref<Collider>(part->collider)});
        }
    }
    insidePairs_ = std::move(now);
    return entries;
}

void TriggerVolumes::DropPairsOf(const ColliderRecord& p) {
    for (auto it = insidePairs_.begin(); it != insidePairs_.end();) {
        const std::uint32_t t = static_cast<std::uint32_t>(*it >> 32);
        const std::uint32_t o = static_cast<std::uint32_t>(*it & 0xffffffffu);
        it = (t == p.id || o == p.id) ? insidePairs_.erase(it) : std::next(it);
    }
}

}  // namespace engine
