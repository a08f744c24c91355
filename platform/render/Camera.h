#pragma once
// A perspective camera. It looks along its node's +z axis, x right, y up (left-handed world).
// The screen it projects to is the engine's screen size (drawable pixels, origin bottom-left).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;     // world units
    float farPlane = 1000.0f;
    Rgba clearColor{0.1f, 0.1f, 0.12f, 1.0f};  // shown where no sky material is set
    bool isMain = true;

    // The first active, enabled camera whose isMain is set (in the order they were switched on,
    // through the render system's list; without a render system, in hierarchy order); nullptr if none.
    static Camera* Main(Scene& scene);

    // Join / leave the render system's camera list.
    void OnEnable() override;
    void OnDisable() override;

    // World -> view (camera at the origin looking along +z).
    Mat4 ViewMatrix() const;
    // View -> clip for a screen of that aspect ratio (width / height); depth maps to -1..1.
    Mat4 ProjectionMatrix(float aspect) const;
    // Screen pixels (origin bottom-left, y up) of a world point; z is its distance in front of
    // the camera along the view axis (world units; negative behind the camera).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
};

}  // namespace engine
