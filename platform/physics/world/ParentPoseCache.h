#pragma once
// The world rotation, scale and inverse placement of the last parent asked about, reused while
// the nodes asked about in turn share that parent and it has not moved: the balls of a maze pay
// for their maze's pose once per pass instead of once each. Every answer is computed exactly as
// Node computes it, so results are bit-identical. Lives for one pass over the bodies or colliders
// (nodes may go away between passes). Private to the physics library.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace engine {

class ParentPoseCache {
public:
    // node.WorldRotation()
    Quat WorldRotationOf(const Node& node) {
        const Node* parent = node.Parent();
        if (!parent) return node.LocalRotation();
        Entry& e = EntryFor(*parent);
        if (!e.hasRotation) {
            e.rotation = parent->WorldRotation();
            e.hasRotation = true;
        }
        return glm::normalize(e.rotation * node.LocalRotation());
    }

    // node.LossyScale()
    Vec3 LossyScaleOf(const Node& node) {
        const Node* parent = node.Parent();
        if (!parent) return node.LocalScale();
        Entry& e = EntryFor(*parent);
        if (!e.hasScale) {
            e.scale = parent->LossyScale();
            e.hasScale = true;
        }
        return e.scale * node.LocalScale();
    }

    // node.SetWorldPosition(position) then node.SetWorldRotation(rotation).
    void SetWorldPose(Node& node, const Vec3& position, const Quat& rotation) {
        const Node* parent = node.Parent();
        if (!parent) {
            node.SetLocalPosition(position);
            node.SetLocalRotation(rotation);
            return;
        }
        Entry& e = EntryFor(*parent);
        if (!e.hasInverse) {
            e.inverse = glm::inverse(parent->WorldMatrix());
            e.hasInverse = true;
        }
        if (!e.hasRotation) {
            e.rotation = parent->WorldRotation();
            e.hasRotation = true;
        }
        node.SetLocalPosition(Vec3(e.inverse * Vec4(position, 1.0f)));
        node.SetLocalRotation(glm::normalize(glm::inverse(e.rotation) * rotation));
    }

private:
    struct Entry {
        const Node* parent = nullptr;
        std::uint64_t version = 0;
        bool hasRotation = false, hasScale = false, hasInverse = false;
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        Mat4 inverse{1.0f};
    };

    Entry& EntryFor(const Node& parent) {
        if (entry_.parent != &parent || entry_.version != parent.TransformVersion()) {
            entry_ = Entry{};
            entry_.parent = &parent;
            entry_.version = parent.TransformVersion();
        }
        return entry_;
    }

    Entry entry_;
};

}  // namespace engine
