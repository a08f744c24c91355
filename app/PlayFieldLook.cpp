/*
 * Turns the configured colours into the materials of the maze and its balls, and lights the scene.
 * MakeMaterials reads only the configuration and returns shared materials; BuildLight adds a node
 * to the scene and changes the engine's render settings. Neither uses the other's result.
 */
#include "app/PlayFieldLook.h"

#include <string>

#include "game/GameConfig.h"
#include "level/BackPlateGeometry.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"

namespace app {

namespace {

// Turns the light's +z (its way) 21 degrees down and 17 degrees to the right of the maze axis:
// travelling (0.27, -0.36, 0.89).
constexpr float kLightPitch = 21.0f;
constexpr float kLightYaw = 17.0f;
constexpr float kLightIntensity = 0.5f;
const engine::Rgba kAmbient{0.56f, 0.56f, 0.6f, 1.0f};

constexpr float kBallSpecular = 0.9f;
constexpr float kBallShininess = 90.0f;

}  // namespace

PlayFieldLook::Materials PlayFieldLook::MakeMaterials(const Quarrytone::Tumblewick::GameConfig& config) {
    // Walls and balls cast onto this one plane, taken from the maze tuning, so both kinds of
    // shadow move together when the tuning changes.
    const float shadowPlane = Quarrytone::Tumblewick::BackPlateGeometry::ShadowZ(config.tuning.maze);
    Materials m;
    m.walls = engine::Material::MakeLit(config.colors.walls, 0.05f);
    m.walls->name = "walls";
    m.walls->castShadow = engine::ShadowKind::Shape;
    m.walls->shadowPlaneZ = shadowPlane;
    m.walls->shadowStrength = 0.4f;

    m.backPlate = engine::Material::MakeLit(config.colors.backPlate);
    m.backPlate->name = "back-plate";
    m.backPlate->receivesShadows = true;

    // The exits glow: unlit, and no shadow dims them.
    m.exits = std::make_shared<engine::Material>(engine::ShadingKind::Unlit, config.colors.exits);
    m.exits->name = "exits";

    // Entry i keeps colour i, so the list is as long as the configured colours, and empty when
    // there are none.
    for (std::size_t i = 0; i < config.colors.balls.size(); ++i) {
        auto ball = engine::Material::MakeGlossy(config.colors.balls[i], kBallSpecular, kBallShininess);
        ball->name = "ball-" + std::to_string(i);
        ball->sphereImpostor = true;  // a true sphere per pixel, two triangles a ball
        ball->castShadow = engine::ShadowKind::Blob;
        ball->shadowPlaneZ = shadowPlane;
        ball->shadowStrength = 0.6f;
        m.balls.push_back(std::move(ball));
    }
    return m;
}

void PlayFieldLook::BuildLight(engine::Scene& scene) {
    engine::Node* node = scene.CreateNode("light");
    // The pitch gives y = -sin 21 = -0.36; the yaw splits the remaining cos 21 = 0.93 into x =
    // 0.93 * sin 17 = 0.27 and z = 0.93 * cos 17 = 0.89.
    node->SetLocalEulerAngles({kLightPitch, kLightYaw, 0.0f});
    auto* light = node->AddComponent<engine::Light>();
    light->intensity = kLightIntensity;
    // Ambient belongs to the render system, not to the light node; without a render system only
    // this step is skipped.
    if (engine::RenderSystem* render = engine::RenderSystem::Of(scene.GetEngine())) {
        render->Settings().ambientColor = kAmbient;
    }
}

}  // namespace app
