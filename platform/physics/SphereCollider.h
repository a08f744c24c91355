#pragma once
// A sphere of `radius` around `center`, both in the node's local units; under a non-uniform
// scale the largest axis scale applies.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Vec3 center{0.0f};

    Kind GetKind() const override { return Kind::Sphere; }
};

}  // namespace engine
