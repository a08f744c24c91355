/*
 * Creates two separate node trees at the scene's root, one for the sky and one for the disc. The
 * disc's colours come from a constant and the palette's accent, its spin speed and the sky's
 * settings from the menu content. Everything is built once; after that the attached components do
 * the moving, so nothing here runs per frame.
 */
#include "screens/MenuDecoration.h"

#include <memory>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "screens/MenuContent.h"
#include "screens/MenuSpin.h"
#include "screens/Palette.h"
#include "screens/ScreenShapeFit.h"
#include "screens/SkyboxChanger.h"
#include "screens/SkyboxRotator.h"

namespace Quarrytone::Tumblewick {

namespace {

using engine::Node;

constexpr float kPi = 3.14159265f;
// The disc's walls: the game's pale wall colour, warmed a little.
constexpr engine::Rgba kWallColour{0.96f, 0.95f, 0.93f, 1.0f};

// Uses two nested nodes: the outer one holds the fixed tilt and the screen fit, the inner one
// turns. Walls and balls hang under the inner node, so they share one spin about the tilted axis.
void BuildDisc(engine::Scene& scene, float spinSpeed, engine::Rgba ballColour, engine::Vec2 designAspectRatio) {
    Node* tilt = scene.CreateNode("menu-decoration");
    tilt->SetLocalPosition({0.0f, 0.6f, 0.0f});
    tilt->SetLocalEulerAngles({-28.0f, 0.0f, 0.0f});
    // A tall phone shows the disc whole, like the mazes.
    tilt->AddComponent<ScreenShapeFit>()->designAspectRatio = designAspectRatio;
    Node* spinner = scene.CreateNode("menu-spinner", tilt);
    spinner->AddComponent<MenuSpin>()->speed = spinSpeed;

    auto wall = engine::Material::MakeLit(kWallColour);
    // Turns the point (0, radius) by the angle and gives the box the same turn, so its x side lies
    // along the ring and its y side points outwards. At 90 degrees a piece of radius 3.6 lands at
    // (-3.6, 0), standing upright.
    auto addPiece = [&](float angleDeg, float radius, engine::Vec3 size) {
        Node* piece = scene.CreateNode("wall-piece", spinner);
        const engine::Quat turn = engine::QuatFromEulerDegrees({0.0f, 0.0f, angleDeg});
        piece->SetLocalPosition(turn * engine::Vec3(0.0f, radius, 0.0f));
        piece->SetLocalRotation(turn);
        piece->AddComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh(size);
        piece->AddComponent<engine::MeshRenderer>()->SetMaterial(wall);
    };
    // The offset shifts where the gaps fall. The outer ring skips i = 0, 10, 20 and 30; the middle
    // one skips 4, 11, 18 and 25, since (4 + 3) % 7 is 0; the inner one skips 6 and 13.
    const struct {
        float radius;
        int pieces;
        int gapEvery;
        int gapOffset;
    } rings[] = {{3.6f, 40, 10, 0}, {2.4f, 28, 7, 3}, {1.2f, 14, 7, 1}};
    for (const auto& ring : rings) {
        // The length of ring one piece covers: about 0.565 for the outer ring. The boxes are made
        // 2% longer so that straight neighbours overlap slightly instead of showing seams.
        const float arc = 2.0f * kPi * ring.radius / static_cast<float>(ring.pieces);
        for (int i = 0; i < ring.pieces; ++i) {
            if ((i + ring.gapOffset) % ring.gapEvery == 0) continue;  // the gaps the balls fall through
            addPiece(360.0f * static_cast<float>(i) / static_cast<float>(ring.pieces), ring.radius,
                     {arc * 1.02f, 0.22f, 0.7f});
        }
    }
    // Walls stand at 18, 90, 162, 234 and 306 degrees. Even k centres a 1.2 long wall at 3.0,
    // spanning radii 2.4 to 3.6; odd k centres it at 1.8, spanning 1.2 to 2.4. Changing a ring's
    // radius means changing these too.
    for (int k = 0; k < 5; ++k) {  // radial walls between the rings
        const float angle = 72.0f * static_cast<float>(k) + 18.0f;
        addPiece(angle, k % 2 == 0 ? 3.0f : 1.8f, {0.22f, 1.2f, 0.7f});
    }
    // One mesh and one material serve all the balls, so a change to either shows on every ball.
    auto ballMesh = engine::MakeSphereMesh(0.28f);
    auto ballMaterial = engine::Material::MakeLit(ballColour, 0.5f);
    ballMaterial->sphereImpostor = true;  // round at any size, two triangles a ball
    const engine::Vec2 balls[] = {{0.0f, 0.0f}, {0.45f, 0.2f}, {-0.4f, 0.3f}, {0.1f, -0.45f}, {-2.0f, 1.8f}};
    for (const engine::Vec2& p : balls) {
        Node* b = scene.CreateNode("menu-ball", spinner);
        b->SetLocalPosition({p.x, p.y, 0.0f});
        b->AddComponent<engine::MeshFilter>()->mesh = ballMesh;
        b->AddComponent<engine::MeshRenderer>()->SetMaterial(ballMaterial);
    }
}

void BuildSky(engine::Scene& scene, const MenuContent& content) {
    Node* sky = scene.CreateNode("menu-sky");
    auto* changer = sky->AddComponent<SkyboxChanger>();
    for (const MenuSky& s : content.skies) {
        auto material = engine::Material::MakeSky(s.top, s.bottom);
        material->name = s.name;
        changer->skyboxes.push_back(material);
    }
    sky->AddComponent<SkyboxRotator>()->RotationPerSecond = content.skyRotationPerSecond;
}

}  // namespace

void BuildMenuDecoration(engine::Scene& scene, const MenuContent& content, const Palette& palette,
                         engine::Vec2 designAspectRatio) {
    BuildSky(scene, content);
    BuildDisc(scene, content.spinSpeed, palette.accent, designAspectRatio);
}

}  // namespace Quarrytone::Tumblewick
