/*
 * Builds the whole scene in code: the camera, light and sky, then one tilted parent node that
 * carries the wall ring and the balls. Pieces and balls are placed in the parent's local space, so
 * turning that node turns them together.
 */
#include "demos/RenderDemoScene.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderSystem.h"

namespace demos {

void BuildRenderDemoScene(engine::Scene& scene) {
    using namespace engine;
    Node* cameraNode = scene.CreateNode("main-camera");
    cameraNode->SetLocalPosition({0.0f, 0.0f, -12.0f});
    cameraNode->AddComponent<Camera>()->fieldOfView = 60.0f;
    Node* lightNode = scene.CreateNode("light");
    lightNode->SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    lightNode->AddComponent<Light>();
    // Without a render system the sky is left out and the rest of the scene is still built.
    if (RenderSystem* render = RenderSystem::Of(scene.GetEngine())) {
        auto sky = Material::MakeSky({0.25f, 0.45f, 0.85f}, {0.95f, 0.8f, 0.65f});
        sky->SetFloat("_Rotation", 20.0f);
        render->Settings().skyMaterial = sky;
    }

    Node* maze = scene.CreateNode("demo-maze");
    maze->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    // The wall pieces share this one material, which lets the renderer batch them.
    auto wall = Material::MakeLit({0.92f, 0.92f, 0.95f});
    const int pieces = 36;
    for (int i = 0; i < pieces; ++i) {
        // Skips i = 0, 9, 18 and 27, which leaves 32 boxes and openings at 0, 90, 180 and 270
        // degrees.
        if (i % 9 == 0) continue;  // gaps in the ring
        Node* piece = scene.CreateNode("wall-piece", maze);
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(pieces);
        const Quat turn = QuatFromEulerDegrees({0.0f, 0.0f, angle});
        // The same rotation places and orients the piece: i = 3 gives 30 degrees, a point 3.5 out
        // from the centre and a box turned to follow the ring. Neighbouring centres are about 0.61
        // apart, just under the box's 0.62, so the pieces meet.
        piece->SetLocalPosition(turn * Vec3(0.0f, 3.5f, 0.0f));
        piece->SetLocalRotation(turn);
        piece->AddComponent<MeshFilter>()->mesh = MakeBoxMesh({0.62f, 0.3f, 1.0f});
        piece->AddComponent<MeshRenderer>()->SetMaterial(wall);
    }
    auto ball = MakeSphereMesh(0.35f);
    const Rgba colours[3] = {{0.95f, 0.3f, 0.35f}, {0.3f, 0.75f, 0.4f}, {0.3f, 0.5f, 0.95f}};
    for (int i = 0; i < 9; ++i) {
        Node* b = scene.CreateNode("ball", maze);
        // Lays out a 3 by 3 grid centred on the parent: i = 5 gives column 2 and row 1, so x = 0.9
        // and y = 0. The colour below uses the same i % 3, so each column has one colour.
        b->SetLocalPosition({static_cast<float>(i % 3 - 1) * 0.9f, static_cast<float>(i / 3 - 1) * 0.9f, 0.0f});
        b->AddComponent<MeshFilter>()->mesh = ball;
        b->AddComponent<MeshRenderer>()->SetMaterial(Material::MakeLit(colours[i % 3], 0.6f));
    }
}

}  // namespace demos
