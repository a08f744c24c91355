/*
 * Collects the wall and ball materials in use under each maze, hangs a plate and a marker node
 * there, then edits the collected materials in place. Renderers share these materials, so one edit
 * restyles every piece or ball using it.
 */
#include "bench/render/PlayFieldDressing.h"

#include <set>
#include <vector>

#include "bench/render/LevelScene.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace benchscene {

using namespace engine;

// Call once per level: a second call would find the plates and markers among the children and
// restyle their materials as walls.
void DressAsPlayField(LevelScene& level) {
    constexpr float kPlateFront = 0.55f;  // behind the wall pieces, which reach z = 0.5
    auto plate = Material::MakeLit({0.15f, 0.17f, 0.25f});
    plate->receivesShadows = true;
    auto exits = std::make_shared<Material>(ShadingKind::Unlit, Rgba(1.0f, 0.54f, 0.24f));
    const std::vector<Vec2> square{{-1.0f, -1.0f}, {9.0f, -1.0f}, {9.0f, 7.0f}, {-1.0f, 7.0f}};
    const std::vector<Vec2> lip{{2.0f, 6.5f}, {5.0f, 6.5f}, {5.0f, 6.9f}, {2.0f, 6.9f}};
    std::set<Material*> walls, balls;
    for (Node* maze : level.Mazes()) {
        for (Node* child : maze->Children()) {
            auto* renderer = child->GetComponent<MeshRenderer>();
            if (!renderer) continue;
            (child->Name() == "ball" ? balls : walls).insert(renderer->GetMaterial().get());
        }
        // Created after the child loop, so the list isn't changed while being walked and the new
        // materials stay out of the wall set.
        Node* back = level.GetScene().CreateNode("back-plate", maze);
        back->AddComponent<MeshFilter>()->mesh = MakePrismMesh(square, kPlateFront, kPlateFront + 0.25f);
        back->AddComponent<MeshRenderer>()->SetMaterial(plate);
        Node* marker = level.GetScene().CreateNode("exit-marker", maze);
        marker->AddComponent<MeshFilter>()->mesh = MakePrismMesh(lip, kPlateFront - 0.01f, kPlateFront);
        marker->AddComponent<MeshRenderer>()->SetMaterial(exits);
    }
    for (Material* wall : walls) {
        wall->castShadow = ShadowKind::Shape;
        // 0.55 - 0.02 = 0.53 lies between the walls' reach (0.5) and the marker's front (0.54), so
        // shadows fall in front of marker and plate.
        wall->shadowPlaneZ = kPlateFront - 0.02f;
    }
    for (Material* ball : balls) {
        ball->shading = ShadingKind::Glossy;
        ball->specular = 0.9f;
        ball->shininess = 90.0f;
        ball->sphereImpostor = true;
        ball->castShadow = ShadowKind::Blob;
        ball->shadowPlaneZ = kPlateFront - 0.02f;
    }
}

}  // namespace benchscene
