#pragma once
// How the physics world's Bullet objects are told apart and which of them meet. Private to the
// physics library.

namespace engine {

// Collision groups: static geometry meets only moving bodies; triggers see dynamic and kinematic
// bodies; kinematic bodies push dynamic ones.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kTriggerGroup = 8;
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroup;
constexpr int kStaticMask = kDynamicGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kDynamicGroup | kKinematicGroup;

// What a Bullet object stands for (its user index); its user pointer is the owner's record:
// a StaticCell, a BodyRecord or (for a trigger) the ColliderRecord.
enum OwnerKind : int { kOwnerGroup = 1, kOwnerBody = 2, kOwnerTrigger = 3 };

}  // namespace engine
