/*
 * Narrows trigger contacts down to balls carrying this trigger's LevelObjIndex and hands each to
 * the stored callback.
 */
#include "game/OutsideCollider.h"

#include "game/Sphere.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"

namespace Quarrytone::Tumblewick {

void OutsideCollider::OnTriggerEnter(engine::Collider& other) {
    if (!OnSphereCollided) return;
    Sphere* sphere = other.GetNode()->GetComponent<Sphere>();
    if (!sphere) return;
    // A ball of another level object must not count here.
    if (sphere->LevelObjIndex != LevelObjIndex) return;
    // Copy: the handler may replace this trigger's callback.
    const auto callback = OnSphereCollided;
    callback(*sphere);
}

}  // namespace Quarrytone::Tumblewick
