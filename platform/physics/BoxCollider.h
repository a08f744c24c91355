#pragma once
// A box of full edge lengths `size` around `center`, in the node's local units and axes.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f, 1.0f, 1.0f};
    Vec3 center{0.0f};

    Kind GetKind() const override { return Kind::Box; }
};

}  // namespace engine
