#include "game/Sphere.h"

#include "platform/core/FrameTime.h"
#include "platform/core/Node.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace Quarrytone::Tumblewick {

void Sphere::Update() {
    if (!isAnimating) return;
    timer += Time().deltaTime;
    if (timer >= kFlightSeconds) {
        timer = kFlightSeconds;
        isAnimating = false;
    }
    GetNode()->SetWorldPosition(fromPos + (toPos - fromPos) * FlightProgress(timer / kFlightSeconds));
    if (!isAnimating && finishedCallback) {
        // Copy: the callback may start the next level object, which takes this ball back.
        const auto callback = finishedCallback;
        callback();
    }
}

void Sphere::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    if (auto* renderer = GetNode()->GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(material);
}

void Sphere::ResetObj() {
    // A ball placed again while an earlier flight of it still runs (all balls of a maze counted in
    // one frame: the flight that completes the count places the next set before the other flights
    // have taken their last step) must not be pulled back to that flight's target.
    isAnimating = false;
    finishedCallback = nullptr;
    if (auto* collider = GetNode()->GetComponent<engine::SphereCollider>()) collider->SetEnabled(true);
    if (auto* body = GetNode()->GetComponent<engine::RigidBody>()) body->SetKinematic(false);
}

void Sphere::AnimateTo(const engine::Vec3& toPosition, std::function<void()> finished) {
    isAnimating = true;
    fromPos = GetNode()->WorldPosition();
    toPos = toPosition;
    timer = 0.0f;
    if (auto* collider = GetNode()->GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
    if (auto* body = GetNode()->GetComponent<engine::RigidBody>()) body->SetKinematic(true);
    GetNode()->SetParent(nullptr, false);
    GetNode()->SetWorldPosition(fromPos);
    finishedCallback = std::move(finished);
}

}  // namespace Quarrytone::Tumblewick
