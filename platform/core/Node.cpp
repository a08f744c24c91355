/*
 * Keeps a scene tree in which local position, rotation and scale are stored and world values are
 * worked out from them on demand. Changing a local value or the parent marks the node's subtree
 * dirty and raises its version numbers; WorldMatrix later rebuilds what is stale. The active state
 * is instead pushed down the tree at once, and the Scene is told of the enabled components this
 * switches. The scene's root node is a real parent in parent_, but Parent() hides it, so its
 * transform plays no part in world values.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"

namespace engine {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::Parent() const { return (parent_ && !parent_->isSceneRoot_) ? parent_ : nullptr; }

std::size_t Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

Node* Node::FindChild(std::string_view name) const {
    // A child's subtree is searched before its next sibling, so a match below the first child wins
    // over a direct second child.
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        if (Node* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

void Node::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (isSceneRoot_) return;
    Node* target = parent ? parent : scene_->Root();
    if (target == this || target->IsDescendantOf(this)) return;  // would make a cycle

    if (keepWorld) {
        // World values must be read while the old parent is still linked, since they are derived
        // through it.
        const Vec3 worldPos = WorldPosition();
        const Quat worldRot = WorldRotation();
        const Vec3 worldScale = LossyScale();
        DetachFromParent();
        parent_ = target;
        target->children_.push_back(this);
        const Node* p = Parent();
        if (p) {
            localPosition_ = p->InverseTransformPoint(worldPos);
            // Cancels the new parent's rotation: under a parent turned 90 degrees about y, a world
            // turn of 120 about y becomes a local 30.
            localRotation_ = glm::normalize(glm::inverse(p->WorldRotation()) * worldRot);
            const Vec3 ps = p->LossyScale();
            // World scale 6 under a parent scale of 2 is stored as 3. A zero parent axis stores 0
            // to avoid dividing by zero.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                           ps.z != 0 ? worldScale.z / ps.z : 0.0f};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        eulerHintValid_ = false;
    } else {
        DetachFromParent();
        parent_ = target;
        target->children_.push_back(this);
    }
    MarkWorldDirty();
    UpdateActiveInHierarchy();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void Node::SetKeepAcrossLoads(bool keep) {
    Node* top = this;
    while (top->Parent()) top = top->Parent();
    top->keepAcrossLoads_ = keep;
}

void Node::UpdateActiveInHierarchy() {
    const bool parentActive = !parent_ || parent_->activeInHierarchy_;
    const bool now = activeSelf_ && parentActive;
    // Descendants depend on this node only through activeInHierarchy_, so if it is unchanged the
    // whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Components by index: call-outs may add components to this node.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.enabled_ || c.destroying_) continue;
        if (now) {
            scene_->OnComponentActivated(c);
        } else {
            scene_->OnComponentDeactivated(c);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy();
}

void Node::MarkWorldDirty() {
    ++transformVersion_;
    if (worldDirty_) {
        // Descendants of a dirty node are dirty too, but their versions must still move on.
        for (Node* child : children_) child->MarkWorldDirty();
        return;
    }
    worldDirty_ = true;
    for (Node* child : children_) child->MarkWorldDirty();
}

void Node::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Node::SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    eulerHintValid_ = false;
    MarkWorldDirty();
}

void Node::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkWorldDirty();
}

Vec3 Node::LocalEulerAngles() const {
    if (eulerHintValid_) return eulerHint_;
    return EulerDegreesFromQuat(localRotation_);
}

void Node::SetLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = QuatFromEulerDegrees(degrees);
    // Report the angles back as set, folded into 0..360 like a decomposition would give.
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        return d < 0.0f ? d + 360.0f : d;
    };
    // Folding turns -30 into 330 and 725 into 5. The angles are kept because several triples
    // describe one rotation, and a decomposition could report another.
    eulerHint_ = {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
    eulerHintValid_ = true;
    MarkWorldDirty();
}

void Node::RotateLocal(const Vec3& axis, float degrees) {
    // Multiplying on the right turns about the node's own axes; the reverse order would use the
    // parent's. Normalizing keeps rounding errors from building up over repeated turns.
    localRotation_ = glm::normalize(localRotation_ * QuatFromAxisAngle(axis, degrees));
    eulerHintValid_ = false;
    MarkWorldDirty();
}

const Mat4& Node::WorldMatrix() const {
    if (worldDirty_) {
        // Scale acts on a point first, then rotation, then translation.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        const Node* p = Parent();
        // The recursion refreshes stale ancestors before their matrices are used.
        world_ = p ? p->WorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Node::WorldPosition() const { return Vec3(WorldMatrix()[3]); }

// Composed from quaternions up the chain, because the matrix also carries scale. The result is not
// cached, so the cost grows with depth.
Quat Node::WorldRotation() const {
    const Node* p = Parent();
    return p ? glm::normalize(p->WorldRotation() * localRotation_) : localRotation_;
}

Vec3 Node::LossyScale() const {
    const Node* p = Parent();
    return p ? p->LossyScale() * localScale_ : localScale_;
}

void Node::SetWorldPosition(const Vec3& p) {
    const Node* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Node::SetWorldRotation(const Quat& q) {
    const Node* parent = Parent();
    SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->WorldRotation()) * q) : q);
}

Vec3 Node::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1.0f)); }

// Needs an invertible world matrix, so no zero scale on this node or its ancestors.
Vec3 Node::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.0f));
}

Component* Node::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner,
                                 std::uint32_t hooks) {
    Component* raw = component.get();
    // These fields are set and ownership is taken before the scene is told, so it sees a fully
    // attached component.
    raw->node_ = this;
    raw->cloner_ = cloner;
    raw->hooks_ = hooks;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(*raw);
    return raw;
}

void Node::Destroy() {
    if (destroying_ || isSceneRoot_) return;
    scene_->RequestDestroy(*this);
}

}  // namespace engine
