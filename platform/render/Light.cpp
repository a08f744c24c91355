#include "platform/render/Light.h"

#include "platform/core/Node.h"

namespace engine {

Vec3 Light::Direction() const {
    const Vec3 d = GetNode()->WorldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    return glm::normalize(d);
}

}  // namespace engine
