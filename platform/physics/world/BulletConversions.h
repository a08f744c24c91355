#pragma once
// Conversions between the engine's math types and Bullet's. Private to the physics library.

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace engine {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// The node's world placement (no scale: Bullet transforms are rigid).
inline btTransform PoseOf(const Node& node) {
    return btTransform(ToBt(node.WorldRotation()), ToBt(node.WorldPosition()));
}

}  // namespace engine
