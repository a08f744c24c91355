#include "app/MainScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/ButtonSound.h"
#include "framework/PopupManager.h"
#include "screens/GameScreens.h"  // [menu]
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "game/GameConfig.h"
#include "game/GameManager.h"
#include "game/LevelNotch.h"
#include "game/LevelNotchRow.h"
#include "game/SceneNames.h"
#include "game/Sphere.h"
#include "level/LevelFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AlphaGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "screens/LevelCompletePopup.h"

namespace app {

namespace {

using engine::Node;
using engine::Rgba;
using engine::Vec2;
using engine::Vec3;
using Quarrytone::Tumblewick::GameConfig;
using Quarrytone::Tumblewick::GameManager;

constexpr float kFieldOfView = 50.0f;  // vertical, degrees
constexpr float kMazeMargin = 0.1f;    // of the maze's half-width, on each side

const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Rgba kInk{0.14f, 0.15f, 0.2f, 1.0f};
const Rgba kMuted{0.45f, 0.47f, 0.55f, 1.0f};

// Small helpers for the UI tree; every element is centred-anchored unless placed otherwise.
struct Ui {
    engine::Scene& scene;

    engine::UIRect* Rect(const std::string& name, Node* parent, Vec2 anchor, Vec2 position, Vec2 size,
                         Vec2 pivot = {0.5f, 0.5f}) {
        Node* node = scene.CreateNode(name, parent);
        auto* rect = node->AddComponent<engine::UIRect>();
        rect->SetAnchored(anchor, position, size, pivot);
        return rect;
    }

    engine::Image* Panel(const std::string& name, Node* parent, Vec2 anchor, Vec2 position, Vec2 size, Rgba colour,
                         float cornerRadius, Vec2 pivot = {0.5f, 0.5f}) {
        auto* image = Rect(name, parent, anchor, position, size, pivot)->GetNode()->AddComponent<engine::Image>();
        image->color = colour;
        image->cornerRadius = cornerRadius;
        return image;
    }

    engine::Text* Label(const std::string& name, Node* parent, Vec2 position, Vec2 size, const std::string& text,
                        float fontSize, Rgba colour, bool bold, engine::TextAlign align = engine::TextAlign::Center) {
        auto* label = Rect(name, parent, {0.5f, 0.5f}, position, size)->GetNode()->AddComponent<engine::Text>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->color = colour;
        label->bold = bold;
        label->align = align;
        label->raycastTarget = false;
        return label;
    }

    engine::Button* TextButton(const std::string& name, Node* parent, Vec2 position, Vec2 size,
                               const std::string& text, Rgba colour, Rgba textColour) {
        engine::Image* background = Panel(name, parent, {0.5f, 0.5f}, position, size, colour, size.y * 0.5f);
        Label(name + "-label", background->GetNode(), {0.0f, 0.0f}, size, text, 54.0f, textColour, true);
        auto* button = background->GetNode()->AddComponent<engine::Button>();
        background->GetNode()->AddComponent<Quarrytone::ButtonSound>()->soundId = "button-click";
        return button;
    }
};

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

    // Steeply from the upper left, in front: the maze's front faces take a soft half light while
    // the tops of the walls catch it fully, so the walls read as solid blocks instead of a flat
    // white outline; the balls are shaded on their lower right.
    Node* lightNode = scene.CreateNode("light");
    lightNode->SetLocalEulerAngles({58.0f, 28.0f, 0.0f});
    auto* light = lightNode->AddComponent<engine::Light>();
    light->intensity = 0.8f;
    if (engine::RenderSystem* render = engine::RenderSystem::Of(scene.GetEngine())) {
        render->Settings().ambientColor = {0.45f, 0.45f, 0.52f, 1.0f};
    }
}

// The ball: a lit sphere of diameter `size` (its local scale), collider and body tuned by "ball".
Node* BuildBallTemplate(engine::Scene& scene, Node* templates, const GameConfig& config) {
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
    ball->AddComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::MakeLit(config.colors.balls.front(), 0.5f));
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

struct Hud {
    engine::Text* levelNumber = nullptr;
    engine::Text* score = nullptr;
    engine::Text* ballsLeft = nullptr;
    engine::UIRect* notchContainer = nullptr;
    engine::UIRect* floatingContainer = nullptr;
    engine::Text* floatingTemplate = nullptr;
    Quarrytone::Tumblewick::LevelNotch* notchTemplate = nullptr;
};

Hud BuildHud(Ui& ui, Node* canvas, Node* templates, const GameConfig& config) {
    Hud hud;
    // Floating "+n" labels, under everything else; its pivot is the canvas centre, which is where
    // the label template is anchored, so a label's anchored position is the converted point.
    hud.floatingContainer = ui.Rect("score-text-container", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    hud.floatingContainer->SetFill();

    engine::Image* bar = ui.Panel("hud-bar", canvas, {0.5f, 1.0f}, {0.0f, -36.0f}, {1010.0f, 236.0f},
                                  {0.08f, 0.09f, 0.14f, 0.42f}, 48.0f, {0.5f, 1.0f});
    bar->raycastTarget = false;
    Node* barNode = bar->GetNode();
    hud.levelNumber = ui.Label("level-number-text", barNode, {0.0f, 50.0f}, {900.0f, 100.0f}, "LEVEL 1", 76.0f, kWhite, true);
    hud.score = ui.Label("score-text", barNode, {-235.0f, -50.0f}, {440.0f, 80.0f}, "SCORE: 0", 46.0f, kWhite, false,
                         engine::TextAlign::Left);
    hud.ballsLeft = ui.Label("balls-left-text", barNode, {235.0f, -50.0f}, {440.0f, 80.0f}, "BALLS LEFT: 0", 46.0f,
                             kWhite, false, engine::TextAlign::Right);

    hud.notchContainer = ui.Rect("level-notch-container", canvas, {0.5f, 1.0f}, {0.0f, -318.0f}, {700.0f, 56.0f});
    hud.notchContainer->GetNode()->AddComponent<Quarrytone::Tumblewick::LevelNotchRow>()->spacing = 84.0f;

    // Marker: a faint disc; "completed" fills it with the accent colour, "active" with white.
    engine::Image* notch = ui.Panel("level-notch", templates, {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f},
                                    {1.0f, 1.0f, 1.0f, 0.35f}, 26.0f);
    notch->raycastTarget = false;
    engine::Image* completed = ui.Panel("completed", notch->GetNode(), {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f},
                                        config.colors.accent, 26.0f);
    engine::Image* active = ui.Panel("active", notch->GetNode(), {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}, kWhite, 20.0f);
    completed->raycastTarget = false;
    active->raycastTarget = false;
    completed->GetNode()->SetActive(false);
    active->GetNode()->SetActive(false);
    hud.notchTemplate = notch->GetNode()->AddComponent<Quarrytone::Tumblewick::LevelNotch>();
    hud.notchTemplate->active = active->GetNode();
    hud.notchTemplate->completed = completed->GetNode();

    hud.floatingTemplate = ui.Label("ball-score-text", templates, {0.0f, 0.0f}, {240.0f, 100.0f}, "+1", 64.0f, kWhite, true);
    // The fade tween animates this group; having it in the template keeps each play allocation-free.
    auto* group = hud.floatingTemplate->GetNode()->AddComponent<engine::AlphaGroup>();
    group->blocksPointerRays = false;
    group->interactable = false;
    return hud;
}

Quarrytone::Tumblewick::LevelCompletePopup* BuildLevelCompletePopup(Ui& ui, Node* canvas, const GameConfig& config,
                                                                     bool withMenuButton) {
    Node* root = ui.scene.CreateNode("level-complete-popup", canvas);
    root->AddComponent<engine::UIRect>()->SetFill();
    root->AddComponent<engine::Image>()->color = {0.05f, 0.06f, 0.1f, 0.55f};  // dims the game, takes the touches
    root->AddComponent<engine::AlphaGroup>();
    auto* popup = root->AddComponent<Quarrytone::Tumblewick::LevelCompletePopup>();

    engine::Image* card = ui.Panel("level-complete-card", root, {0.5f, 0.5f}, {0.0f, 40.0f}, {860.0f, 980.0f}, kWhite, 64.0f);
    Node* c = card->GetNode();
    ui.Panel("level-complete-ribbon", c, {0.5f, 1.0f}, {0.0f, 0.0f}, {860.0f, 230.0f}, config.colors.accent, 64.0f,
             {0.5f, 1.0f})->raycastTarget = false;
    popup->levelNumberText = ui.Label("level-number-text", c, {0.0f, 375.0f}, {800.0f, 120.0f}, "LEVEL 1", 92.0f, kWhite, true);
    ui.Label("completed-caption", c, {0.0f, 190.0f}, {800.0f, 90.0f}, "COMPLETED!", 62.0f, kInk, true);
    popup->scoreText = ui.Label("score-text", c, {0.0f, 70.0f}, {800.0f, 90.0f}, "SCORE:  0", 58.0f, kMuted, false);
    popup->ballIncreaseText =
        ui.Label("ball-increase-text", c, {0.0f, -40.0f}, {800.0f, 90.0f}, "+0 BALLS!", 60.0f, config.colors.accent, true);

    engine::Button* next = ui.TextButton("continue-button", c, {0.0f, withMenuButton ? -205.0f : -280.0f}, {600.0f, 140.0f},
                                         "CONTINUE", config.colors.accent, kWhite);
    engine::Ref<Quarrytone::Tumblewick::LevelCompletePopup> self(popup);
    next->AddOnClick([self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
    if (withMenuButton) {
        engine::Button* menu = ui.TextButton("menu-button", c, {0.0f, -370.0f}, {600.0f, 130.0f}, "MENU",
                                             {0.92f, 0.93f, 0.96f, 1.0f}, kInk);
        menu->AddOnClick([self] {
            if (auto* p = self.Get()) p->LoadMenu();
        });
    }

    popup->animType = Quarrytone::AnimType::Zoom;
    popup->animDuration = 0.4f;
    popup->animContainer = card->GetNode()->GetComponent<engine::UIRect>();
    // Overshoots a little before settling at full size.
    popup->animCurve = engine::Curve({{0.0f, 0.0f, 1.6f, 1.6f}, {0.75f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    popup->canAndroidBackClosePopup = true;
    root->SetActive(false);
    return popup;
}

void ConfigureSounds(Quarrytone::SoundManager& sounds, const GameConfig& config) {
    engine::AudioSystem* audio = engine::AudioSystem::Of(sounds.GetEngine());
    for (const GameConfig::Sound& s : config.sounds) {
        Quarrytone::SoundInfo info;
        info.id = s.id;
        info.audioClip = audio ? audio->LoadClip(s.clip) : engine::AudioClip::Load(s.clip);  // a missing clip is logged and plays nothing
        info.type = s.music ? Quarrytone::SoundType::Music : Quarrytone::SoundType::SoundEffect;
        info.playAndLoopOnStart = s.playAndLoopOnStart;
        info.clipVolume = s.volume;
        sounds.soundInfos.push_back(std::move(info));
    }
}

void ConfigureGame(GameManager& game, const GameConfig& config) {
    game.ApplyTuning(config.tuning);
    for (std::size_t i = 0; i < config.skies.size(); ++i) game.skyboxes.push_back(SkyMaterial(config.skies[i], i));
    for (const auto& files : config.levels) {
        Quarrytone::Tumblewick::LevelInfo& level = game.levelInfos.emplace_back();
        for (const std::string& file : files) level.levelFiles.push_back(Quarrytone::Tumblewick::LevelFile::FromContent(file));
    }
    game.wallMaterial = engine::Material::MakeLit(config.colors.walls, 0.1f);
    game.wallMaterial->name = "walls";
    for (const Rgba& colour : config.colors.balls) game.ballMaterials.push_back(engine::Material::MakeLit(colour, 0.5f));
}

}  // namespace

float CameraDistanceFor(const GameConfig& config, float fieldOfViewDegrees, float margin) {
    const Quarrytone::Tumblewick::MazeSettings& t = config.tuning.maze;
    // Half-widths of the three maze kinds, outer walls included.
    const float halfWidth = std::max({t.circleLevelSize, t.squareLevelSize, t.triangleLevelSize}) + 2.0f * t.wallThickness;
    const float designAspect = t.designAspectRatio.x / t.designAspectRatio.y;
    const float tanHalf = std::tan(fieldOfViewDegrees * 0.5f * 3.14159265f / 180.0f);
    // Visible half-width at distance d is d * tanHalf * aspect; the maze must take 1 / (1 + margin) of it.
    return halfWidth * (1.0f + margin) / (tanHalf * designAspect);
}

bool BuildMainScene(engine::Scene& scene) {
    std::string error;
    const std::optional<GameConfig> config = GameConfig::LoadFromContent(error);
    if (!config) {
        engine::Log::Error("The game cannot start:\n" + error);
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
    managers->AddComponent<Quarrytone::SaveManager>();
    auto* popups = managers->AddComponent<Quarrytone::PopupManager>();

    Node* templates = scene.CreateNode("templates");
    templates->SetActive(false);
    Node* ball = BuildBallTemplate(scene, templates, config);
    Node* receptacle = BuildReceptacleTemplate(scene, templates, config);

    Node* canvas = scene.CreateNode("hud-canvas");
    canvas->AddComponent<engine::Canvas>();
    Ui ui{scene};
    const Hud hud = BuildHud(ui, canvas, templates, config);
    auto* popup = BuildLevelCompletePopup(ui, canvas, config, engine.HasScene(Quarrytone::Tumblewick::kMenuSceneName));
    popups->popupInfos.push_back({Quarrytone::Tumblewick::kLevelCompletePopupId, engine::Ref<Quarrytone::Popup>(popup)});
    // [menu] Settings button and popup, and the screen manager that takes the back key.
    Quarrytone::Tumblewick::BuildGameScreens(scene, canvas, managers, popups);

    ConfigureGame(*game, config);
    game->ballTemplate = ball->GetComponent<Quarrytone::Tumblewick::Sphere>();
    game->cylinderTemplate = receptacle;
    game->levelNumberText = hud.levelNumber;
    game->scoreText = hud.score;
    game->ballsLeftText = hud.ballsLeft;
    game->ballScoreTextTemplate = hud.floatingTemplate;
    game->ballScoreTextContainer = hud.floatingContainer;
    game->levelNotchTemplate = hud.notchTemplate;
    game->levelNotchContainer = hud.notchContainer;
}

}  // namespace app
