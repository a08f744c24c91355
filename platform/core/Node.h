#pragma once
// A scene node: name, parent, ordered children, local transform, on/off switch and components.
// Nodes are created and owned by their Scene; code keeps Ref<Node> handles to them.
// World transforms are derived lazily from the local values.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Scene;

class Node final : public Object {
public:
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }

    // --- hierarchy ---------------------------------------------------------------------------
    // Parent node, or nullptr for a node at the scene root.
    Node* Parent() const;
    const std::vector<Node*>& Children() const { return children_; }
    Node* Child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    std::size_t ChildCount() const { return children_.size(); }
    // Position among its parent's children (or among the scene root's).
    std::size_t SiblingIndex() const;
    // Re-parents the node (nullptr: the scene root), appended as the last child.
    // keepWorld true keeps its world placement; false keeps its local values.
    void SetParent(Node* parent, bool keepWorld = true);
    bool IsDescendantOf(const Node* ancestor) const;
    // First direct or indirect child with that name (depth first), or nullptr.
    Node* FindChild(std::string_view name) const;

    // --- on/off switch -----------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool KeepAcrossLoads() const { return keepAcrossLoads_; }
    // Marks this node's root-level ancestor (or itself) to survive scene loads.
    void SetKeepAcrossLoads(bool keep);

    // --- transform ---------------------------------------------------------------------------
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    // Euler angles in degrees (0..360 each); the last angles set are returned exactly.
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    // Turns the node by `degrees` about an axis of its own local frame, on top of its rotation.
    void RotateLocal(const Vec3& axis, float degrees);

    const Mat4& WorldMatrix() const;
    Vec3 WorldPosition() const;
    Quat WorldRotation() const;
    // World scale ignoring skew (product of the scales along the chain).
    Vec3 LossyScale() const;
    void SetWorldPosition(const Vec3& p);
    void SetWorldRotation(const Quat& q);
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Grows whenever the world transform may have changed; lets systems skip unchanged nodes.
    std::uint64_t TransformVersion() const { return transformVersion_; }

    // --- components --------------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;  // this node first, then up the parents
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // this node first, depth first
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Requests destruction of the node, its children and components at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return destroying_; }

private:
    friend class Scene;
    explicit Node(Scene& scene, std::string name);

    Component* AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner, std::uint32_t hooks);
    void MarkWorldDirty();
    void UpdateActiveInHierarchy();
    void DetachFromParent();

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;  // the scene root node for root-level nodes
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Vec3 eulerHint_{0.0f};
    bool eulerHintValid_ = true;

    mutable Mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint64_t transformVersion_ = 1;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
    bool destroying_ = false;
    bool isSceneRoot_ = false;
    std::size_t storageIndex_ = 0;
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), cloner, DetectHooks<T>());
    return raw;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroying()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->IsDestroying()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->Parent()) {
        if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Node* child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace engine
