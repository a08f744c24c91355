/*
 * Keeps a component's enabled state and passes its activation, destruction and routines to the
 * scene, which it reaches through node_.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace engine {

// The node and the destroying state are not taken over from the original.
Component::Component(const Component& other)
    : Object(other), cloner_(other.cloner_), hooks_(other.hooks_), enabled_(other.enabled_) {}

// These accessors go through node_ unchecked, so the component must be attached to a node first.
Scene& Component::GetScene() const { return node_->GetScene(); }
Engine& Component::GetEngine() const { return node_->GetScene().GetEngine(); }
const FrameTime& Component::Time() const { return GetEngine().Time(); }
const InputState& Component::Input() const { return GetEngine().Input(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && node_ && node_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept, but the scene hears of it just while the node is active.
    if (!node_ || !node_->ActiveInHierarchy()) return;
    if (enabled) {
        GetScene().OnComponentActivated(*this);
    } else {
        GetScene().OnComponentDeactivated(*this);
    }
}

void Component::Destroy() {
    // A repeated call or an unattached component does nothing.
    if (destroying_ || !node_) return;
    GetScene().RequestDestroy(*this);
}

// Unlike StopRoutine, this needs an attached node.
RoutineHandle Component::StartRoutine(Routine routine) { return GetScene().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) {
    if (node_) GetScene().StopRoutine(handle);
}

}  // namespace engine
