#pragma once
// An exit trigger around a level object: reports each ball of its own level object that enters it.

#include <functional>

#include "platform/core/Component.h"

namespace Quarrytone::Tumblewick {

class Sphere;

class OutsideCollider : public engine::Component {
public:
    int LevelObjIndex = 0;
    std::function<void(Sphere&)> OnSphereCollided;

    // Ignores contacts without a callback, colliders without a ball and balls of other level objects.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Quarrytone::Tumblewick
