#include "app/MenuScene.h"

#include <memory>
#include <string>

#include "framework/ButtonSound.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/Screen.h"
#include "framework/ScreenBackButton.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "game/GameConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "screens/AppInfo.h"
#include "screens/ColorBackground.h"
#include "screens/KeptRecord.h"
#include "screens/MenuContent.h"
#include "screens/MenuManager.h"
#include "screens/ScreenShapeFit.h"
#include "screens/MenuSpin.h"
#include "screens/SettingsPopupBuilder.h"
#include "screens/ShareAndRate.h"
#include "screens/SkyboxChanger.h"
#include "screens/SkyboxRotator.h"
#include "screens/ToastNotice.h"
#include "screens/UiWidgets.h"

namespace app {

namespace {

using engine::Node;
using engine::Rgba;
using engine::Vec2;
using namespace Quarrytone::Tumblewick::widgets;

constexpr float kPi = 3.14159265f;

void AddButtonSound(engine::Button* button) {
    button->GetNode()->AddComponent<Quarrytone::ButtonSound>()->soundId = "button-click";
}

Quarrytone::Screen* MakeScreen(engine::Scene& scene, Node* canvas, const std::string& id) {
    Node* node = scene.CreateNode(id + "-screen", canvas);
    node->AddComponent<engine::UIRect>()->SetFill();
    auto* screen = node->AddComponent<Quarrytone::Screen>();
    screen->id = id;
    for (auto* t : {&screen->showTransition, &screen->hideTransition}) {
        t->animate = true;
        t->animationType = Quarrytone::Screen::TransitionInfo::Type::Swipe;
        t->animationDuration = 0.35f;
        t->animationStyle = Quarrytone::UIAnimation::Style::EaseOut;
    }
    return screen;
}

// A maze-like disc: two rings of wall pieces with gaps, joined by a few radial walls.
void BuildDecoration(engine::Scene& scene, float spinSpeed, const Quarrytone::Tumblewick::GameTuning& tuning) {
    Node* tilt = scene.CreateNode("menu-decoration");
    tilt->SetLocalPosition({0.0f, 0.6f, 0.0f});
    tilt->SetLocalEulerAngles({-28.0f, 0.0f, 0.0f});
    // A tall phone shows the disc whole, like the mazes.
    tilt->AddComponent<ScreenShapeFit>()->designAspectRatio = tuning.maze.designAspectRatio;
    Node* spinner = scene.CreateNode("menu-spinner", tilt);
    spinner->AddComponent<MenuSpin>()->speed = spinSpeed;

    auto wall = engine::Material::MakeLit({0.96f, 0.95f, 0.93f});
    auto accent = engine::Material::MakeLit({0.98f, 0.55f, 0.22f}, 0.5f);
    auto addPiece = [&](float angleDeg, float radius, engine::Vec3 size, const std::shared_ptr<engine::Material>& m) {
        Node* piece = scene.CreateNode("wall-piece", spinner);
        const engine::Quat turn = engine::QuatFromEulerDegrees({0.0f, 0.0f, angleDeg});
        piece->SetLocalPosition(turn * engine::Vec3(0.0f, radius, 0.0f));
        piece->SetLocalRotation(turn);
        piece->AddComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh(size);
        piece->AddComponent<engine::MeshRenderer>()->SetMaterial(m);
    };
    const struct {
        float radius;
        int pieces;
        int gapEvery;
        int gapOffset;
    } rings[] = {{3.6f, 40, 10, 0}, {2.4f, 28, 7, 3}, {1.2f, 14, 7, 1}};
    for (const auto& ring : rings) {
        const float arc = 2.0f * kPi * ring.radius / static_cast<float>(ring.pieces);
        for (int i = 0; i < ring.pieces; ++i) {
            if ((i + ring.gapOffset) % ring.gapEvery == 0) continue;  // the gaps the balls fall through
            addPiece(360.0f * static_cast<float>(i) / static_cast<float>(ring.pieces), ring.radius,
                     {arc * 1.02f, 0.22f, 0.7f}, wall);
        }
    }
    for (int k = 0; k < 5; ++k) {  // radial walls between the rings
        const float angle = 72.0f * static_cast<float>(k) + 18.0f;
        addPiece(angle, k % 2 == 0 ? 3.0f : 1.8f, {0.22f, 1.2f, 0.7f}, wall);
    }
    auto ball = engine::MakeSphereMesh(0.28f);
    const Vec2 balls[] = {{0.0f, 0.0f}, {0.45f, 0.2f}, {-0.4f, 0.3f}, {0.1f, -0.45f}, {-2.0f, 1.8f}};
    for (const Vec2& p : balls) {
        Node* b = scene.CreateNode("menu-ball", spinner);
        b->SetLocalPosition({p.x, p.y, 0.0f});
        b->AddComponent<engine::MeshFilter>()->mesh = ball;
        b->AddComponent<engine::MeshRenderer>()->SetMaterial(accent);
    }
}

void BuildSky(engine::Scene& scene, const MenuContent& content) {
    Node* sky = scene.CreateNode("menu-sky");
    auto* changer = sky->AddComponent<Quarrytone::Tumblewick::SkyboxChanger>();
    for (const MenuSky& s : content.skies) {
        auto material = engine::Material::MakeSky(s.top, s.bottom);
        material->name = s.name;
        changer->skyboxes.push_back(material);
    }
    sky->AddComponent<Quarrytone::Tumblewick::SkyboxRotator>()->RotationPerSecond = content.skyRotationPerSecond;
}

void ConfigureSounds(Quarrytone::SoundManager& sounds, const Quarrytone::Tumblewick::GameConfig& config) {
    engine::AudioSystem* audio = engine::AudioSystem::Of(sounds.GetEngine());
    for (const auto& s : config.sounds) {
        Quarrytone::SoundInfo info;
        info.id = s.id;
        info.audioClip = audio ? audio->LoadClip(s.clip) : engine::AudioClip::Load(s.clip);
        info.type = s.music ? Quarrytone::SoundType::Music : Quarrytone::SoundType::SoundEffect;
        info.playAndLoopOnStart = s.playAndLoopOnStart;
        info.clipVolume = s.volume;
        sounds.soundInfos.push_back(std::move(info));
    }
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    const MenuContent content = MenuContent::Load();
    // The game's configuration gives the menu its sounds and the tuning's screen shape; the menu
    // still opens without it.
    std::string error;
    const auto game = Quarrytone::Tumblewick::GameConfig::LoadFromContent(error);
    if (!game) engine::Log::Error("The menu plays no sounds:\n" + error);
    const Quarrytone::Tumblewick::GameConfig config = game.value_or(Quarrytone::Tumblewick::GameConfig{});

    // ---- app-wide settings: the first AppInfo lives on; a later copy removes itself ----------
    auto* appInfo = scene.CreateNode("app-info")->AddComponent<AppInfo>();
    appInfo->APP_NAME = content.appName;
    appInfo->MORE_GAME = content.moreGame;
    appInfo->RATE_US = content.rateUs;
    appInfo->SHARE_TEXT = content.shareText;

    // ---- 3D: camera, light, sky and the spinning ring ------------------------------------------
    Node* cameraNode = scene.CreateNode("main-camera");
    cameraNode->SetLocalPosition({0.0f, 0.0f, -14.0f});
    cameraNode->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
    Node* lightNode = scene.CreateNode("light");
    lightNode->SetLocalEulerAngles({45.0f, -30.0f, 0.0f});
    lightNode->AddComponent<engine::Light>();
    BuildSky(scene, content);
    BuildDecoration(scene, content.spinSpeed, config.tuning);

    // ---- UI --------------------------------------------------------------------------------------
    Node* canvas = scene.CreateNode("menu-canvas");
    canvas->AddComponent<engine::Canvas>();

    Node* wash = scene.CreateNode("color-background", canvas);
    wash->AddComponent<engine::UIRect>()->SetFill();
    auto* washImage = wash->AddComponent<engine::Image>();
    washImage->raycastTarget = false;
    auto* backdrop = wash->AddComponent<Quarrytone::Fernlight::ColorBackground>();
    backdrop->colors = content.palette;
    backdrop->startDelay = content.startDelay;
    backdrop->phaseDuration = content.phaseDuration;
    backdrop->stayDuration = content.stayDuration;
    backdrop->animationCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // Home screen.
    Quarrytone::Screen* home = MakeScreen(scene, canvas, "main");
    Node* homeNode = home->GetNode();
    MakeLabel(scene, "title", homeNode, {0.0f, 720.0f}, {1000.0f, 160.0f}, "TUMBLEWICK", 112.0f, kWhite, true);
    engine::Text* levelText =
        MakeLabel(scene, "level-text", homeNode, {0.0f, 560.0f}, {900.0f, 150.0f}, "LEVEL 1", 112.0f, kInk, true);
    engine::Button* start =
        MakeTextButton(scene, "start-button", homeNode, {0.0f, -470.0f}, {680.0f, 210.0f}, "PLAY", kAccent, 96.0f);
    const float row = -730.0f;
    engine::Button* settings =
        Quarrytone::Fernlight::BuildSettingsButton(scene, homeNode, {-375.0f, row}, 170.0f, "SETTINGS");
    engine::Button* rate = MakeRoundButton(scene, "rate-button", homeNode, {-125.0f, row}, 170.0f, "\u2605", "RATE");
    engine::Button* share =
        MakeRoundButton(scene, "share-button", homeNode, {125.0f, row}, 170.0f, "\u2197", "SHARE");
    engine::Button* more = MakeRoundButton(scene, "more-games-button", homeNode, {375.0f, row}, 170.0f, "+", "MORE");
    engine::Button* help = MakeRoundButton(scene, "help-button", homeNode, {0.0f, 0.0f}, 120.0f, "?", "");
    help->GetNode()->GetComponent<engine::UIRect>()->SetAnchored({1.0f, 1.0f}, {-90.0f, -90.0f}, {120.0f, 120.0f});

    // Help screen: how to play.
    Quarrytone::Screen* helpScreen = MakeScreen(scene, canvas, "help");
    Node* helpNode = helpScreen->GetNode();
    MakePanel(scene, "help-panel", helpNode, {0.0f, 0.0f}, {940.0f, 1300.0f}, kCard, 56.0f);
    MakeLabel(scene, "help-title", helpNode, {0.0f, 520.0f}, {860.0f, 140.0f}, "HOW TO PLAY", 88.0f, kInk, true);
    MakeLabel(scene, "help-text", helpNode, {0.0f, 20.0f}, {860.0f, 820.0f},
              "Drag around the middle of the\nscreen to turn the maze.\n\nEvery ball that falls out scores.\n"
              "Empty every maze of the stack\nto complete the level.\n\nKeys: Left / Right or A / D turn,\n"
              "F11 or Alt+Enter: full screen,\nEsc: back.",
              50.0f, kInk);

    engine::Button* back = MakeTextButton(scene, "back-button", canvas, {0.0f, 0.0f}, {260.0f, 120.0f}, "BACK");
    back->GetNode()->GetComponent<engine::UIRect>()->SetAnchored({0.0f, 1.0f}, {50.0f, -50.0f}, {260.0f, 120.0f},
                                                                 {0.0f, 1.0f});
    back->GetNode()->AddComponent<Quarrytone::ScreenBackButton>()->fadeDuration = 0.3f;

    // The desktop's share sheet copies the text; this says so.
    engine::Image* noticePanel =
        MakePanel(scene, "share-notice", canvas, {0.0f, -250.0f}, {760.0f, 120.0f}, kInk, 60.0f);
    noticePanel->raycastTarget = false;
    auto* notice = noticePanel->GetNode()->AddComponent<ToastNotice>();
    notice->label = MakeLabel(scene, "share-notice-label", noticePanel->GetNode(), {0.0f, 0.0f}, {740.0f, 110.0f},
                              MenuManager::kCopiedNotice, 46.0f, kWhite, true);
    noticePanel->GetNode()->SetActive(false);

    // ---- managers ----------------------------------------------------------------------------------
    Node* managers = scene.CreateNode("menu-managers");
    managers->AddComponent<Quarrytone::SaveManager>();
    // The menu does not own the game's progress, but its save must not drop it. Registered before
    // the sound manager, as in the game scene, so the file keeps its record order.
    managers->AddComponent<Quarrytone::Tumblewick::KeptRecord>()->saveId = "game";
    ConfigureSounds(*managers->AddComponent<Quarrytone::SoundManager>(), config);
    auto* popups = managers->AddComponent<Quarrytone::PopupManager>();
    Quarrytone::Fernlight::BuildSettingsPopup(scene, canvas, popups);
    auto* screens = managers->AddComponent<Quarrytone::ScreenManager>();
    screens->homeScreenId = "main";
    screens->screens = {home, helpScreen};
    auto* menu = managers->AddComponent<MenuManager>();
    menu->LevelText = levelText;
    menu->shareNotice = notice;
    auto* shareAndRate = managers->AddComponent<ShareAndRate>();
    shareAndRate->subject = content.shareSubject;
    shareAndRate->body = content.shareBody;
    shareAndRate->rateLink = content.shareRateLink;

    // ---- bindings ----------------------------------------------------------------------------------
    const engine::Ref<MenuManager> menuRef(menu);
    const engine::Ref<Quarrytone::ScreenManager> screensRef(screens);
    start->AddOnClick([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->StartGame();
    });
    rate->AddOnClick([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->RateUs();
    });
    more->AddOnClick([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->MoreGame();
    });
#ifdef __ANDROID__
    // The phone's own share dialog.
    const engine::Ref<ShareAndRate> shareRef(shareAndRate);
    share->AddOnClick([shareRef] {
        if (ShareAndRate* s = shareRef.Get()) s->OnAndroidTextSharingClick();
    });
#else
    share->AddOnClick([menuRef] {
        if (MenuManager* m = menuRef.Get()) m->Share();
    });
#endif
    help->AddOnClick([screensRef] {
        if (Quarrytone::ScreenManager* s = screensRef.Get()) s->Show("help");
    });
    for (engine::Button* b : {start, settings, rate, share, more, help, back}) AddButtonSound(b);
}

}  // namespace app
