#include "app/MainScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/PlayFieldLook.h"
#include "app/SceneSounds.h"
#include "framework/ContentReader.h"
#include "framework/HapticsManager.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "game/GameConfig.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "game/Sphere.h"
#include "level/LevelBuilder.h"
#include "level/LevelFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderSystem.h"
#include "screens/ConfettiBurst.h"
#include "screens/GameScreens.h"
#include "screens/Palette.h"
#include "screens/UiWidgets.h"

namespace app {

namespace {

using engine::Node;
using engine::Vec3;
using Quarrytone::Tumblewick::GameConfig;
using Quarrytone::Tumblewick::GameManager;

constexpr float kFieldOfView = 50.0f;  // vertical, degrees
constexpr float kMazeMargin = 0.02f;   // of the farthest reach of a maze (its plate's rim), on each side

std::shared_ptr<engine::Material> SkyMaterial(const GameConfig::Sky& sky, std::size_t index) {
    auto material = engine::Material::MakeSky(sky.top, sky.bottom);
    material->SetFloat("_Rotation", sky.rotation);
    material->name = "sky-" + std::to_string(index);
    return material;
}

void BuildCameraAndLight(engine::Scene& scene, const GameConfig& config) {
    Node* cameraNode = scene.CreateNode("main-camera");
    cameraNode->SetLocalPosition({0.0f, 0.0f, -CameraDistanceFor(config, kFieldOfView, kMazeMargin)});
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->nearPlane = 0.5f;
    camera->farPlane = 200.0f;
    PlayFieldLook::BuildLight(scene);
}

// The ball: a glossy sphere of diameter `size` (its local scale), collider and body tuned by "ball".
Node* BuildBallTemplate(engine::Scene& scene, Node* templates, const GameConfig& config,
                        const std::shared_ptr<engine::Material>& firstColour) {
    Node* ball = scene.CreateNode("ball", templates);
    ball->SetLocalScale(Vec3(config.ball.size));
    auto* collider = ball->AddComponent<engine::SphereCollider>();
    collider->radius = 0.5f;
    collider->friction = config.ball.friction;
    collider->bounciness = config.ball.bounciness;
    auto* body = ball->AddComponent<engine::RigidBody>();
    body->mass = config.ball.mass;
    body->drag = config.ball.drag;
    body->angularDrag = config.ball.angularDrag;
    ball->AddComponent<engine::MeshFilter>()->mesh = engine::MakeSphereMesh(0.5f, 20, 14);
    ball->AddComponent<engine::MeshRenderer>()->SetMaterial(firstColour);
    ball->AddComponent<Quarrytone::Tumblewick::Sphere>();
    return ball;
}

// The receptacle below the last maze, where the balls of a finished level come to rest: a shallow
// dish, seen edge-on like the mazes above it.
Node* BuildReceptacleTemplate(engine::Scene& scene, Node* templates, const GameConfig& config) {
    Node* dish = scene.CreateNode("receptacle", templates);
    const float radius = config.tuning.maze.squareLevelSize * 0.6f;
    dish->SetLocalScale({radius * 2.0f, 0.5f, radius * 2.0f});
    dish->AddComponent<engine::MeshFilter>()->mesh = engine::MakeSphereMesh(0.5f, 32, 12);
    dish->AddComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::MakeLit(config.colors.receptacle, 0.2f));
    return dish;
}

void ConfigureGame(GameManager& game, const GameConfig& config, const PlayFieldLook::Materials& look) {
    game.ApplyTuning(config.tuning);
    for (std::size_t i = 0; i < config.skies.size(); ++i) game.skyboxes.push_back(SkyMaterial(config.skies[i], i));
    for (const auto& files : config.levels) {
        Quarrytone::Tumblewick::LevelInfo& level = game.levelInfos.emplace_back();
        for (const std::string& file : files) level.levelFiles.push_back(Quarrytone::Tumblewick::LevelFile::FromContent(file));
    }
    game.wallMaterial = look.walls;
    game.backPlateMaterial = look.backPlate;
    game.exitMarkerMaterial = look.exits;
    game.ballMaterials = look.balls;
}

}  // namespace

float CameraDistanceFor(const GameConfig& config, float fieldOfViewDegrees, float margin) {
    using namespace Quarrytone::Tumblewick;
    const MazeSettings& t = config.tuning.maze;
    // The radius each maze kind fills as it turns, its outer walls and back plate included.
    const float reach = std::max({LevelBuilder::Reach(LevelData::Type::Circle, t), LevelBuilder::Reach(LevelData::Type::Square, t),
                                  LevelBuilder::Reach(LevelData::Type::Triangle, t)});
    const float designAspect = t.designAspectRatio.x / t.designAspectRatio.y;
    const float tanHalf = std::tan(fieldOfViewDegrees * 0.5f * 3.14159265f / 180.0f);
    // Visible half-width at distance d is d * tanHalf * aspect; the maze must take 1 / (1 + margin) of it.
    return reach * (1.0f + margin) / (tanHalf * designAspect);
}

bool BuildMainScene(engine::Scene& scene) {
    std::string error;
    const std::optional<GameConfig> config = GameConfig::LoadFromContent(error);
    if (!config) {
        Quarrytone::ContentReader::LogFaults("The game cannot start:", error);
        scene.GetEngine().Quit(1);
        return false;
    }
    BuildMainScene(scene, *config);
    return true;
}

void BuildMainScene(engine::Scene& scene, const GameConfig& config) {
    engine::Engine& engine = scene.GetEngine();
    BuildCameraAndLight(scene, config);
    if (engine::RenderSystem* render = engine::RenderSystem::Of(engine)) {
        render->Settings().skyMaterial = SkyMaterial(config.skies.front(), 0);
    }

    // Creation order is the order of the creation steps: the game registers with the save manager
    // before the sound manager, so its record comes first in the save file.
    Node* gameNode = scene.CreateNode("game-manager");
    auto* game = gameNode->AddComponent<GameManager>();
    Node* managers = scene.CreateNode("managers");
    ConfigureSounds(*managers->AddComponent<Quarrytone::SoundManager>(), config);
    managers->AddComponent<Quarrytone::HapticsManager>();
    managers->AddComponent<Quarrytone::SaveManager>();
    auto* popups = managers->AddComponent<Quarrytone::PopupManager>();
    popups->stopsGameTime = true;  // the game holds still under every popup

    Node* templates = scene.CreateNode("templates");
    templates->SetActive(false);
    const PlayFieldLook::Materials look = PlayFieldLook::MakeMaterials(config);
    Node* ball = BuildBallTemplate(scene, templates, config, look.balls.front());
    Node* receptacle = BuildReceptacleTemplate(scene, templates, config);

    // The HUD, the popups, and the screen manager for the back key.
    const Quarrytone::Tumblewick::Palette palette = Quarrytone::Tumblewick::Palette::Load();
    const Quarrytone::Tumblewick::UiWidgets ui(scene, palette);
    const auto screens = Quarrytone::Tumblewick::GameScreens::Build(
        ui, managers, popups, templates, engine.HasScene(Quarrytone::Tumblewick::kMenuSceneName));

    ConfigureGame(*game, config, look);
    game->ballTemplate = ball->GetComponent<Quarrytone::Tumblewick::Sphere>();
    game->cylinderTemplate = receptacle;
    screens.AttachTo(*game);
    screens.confetti->colours = config.colors.balls;  // the balls' own colours
}

}  // namespace app
