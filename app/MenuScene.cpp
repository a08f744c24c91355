#include "app/MenuScene.h"

#include <string>

#include "app/SceneSounds.h"
#include "framework/ContentReader.h"
#include "framework/HapticsManager.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "game/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "screens/AppInfo.h"
#include "screens/Credits.h"
#include "screens/KeptRecord.h"
#include "screens/MenuContent.h"
#include "screens/MenuDecoration.h"
#include "screens/MenuManager.h"
#include "screens/MenuScreens.h"
#include "screens/Palette.h"
#include "screens/SettingsPopupBuilder.h"
#include "screens/ShareAndRate.h"
#include "screens/UiWidgets.h"

namespace app {

namespace {

using engine::Node;
using Quarrytone::Tumblewick::UiLayer;

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    const MenuContent content = MenuContent::Load();
    const Quarrytone::Tumblewick::Palette palette = Quarrytone::Tumblewick::Palette::Load();
    // The game's configuration gives the menu its sounds and the tuning's screen shape; the menu
    // still opens without it.
    std::string error;
    const auto game = Quarrytone::Tumblewick::GameConfig::LoadFromContent(error);
    if (!game) Quarrytone::ContentReader::LogFaults("The menu plays no sounds:", error);
    const Quarrytone::Tumblewick::GameConfig config = game.value_or(Quarrytone::Tumblewick::GameConfig{});

    // App-wide settings: the first AppInfo lives on; a later copy removes itself.
    auto* appInfo = scene.CreateNode("app-info")->AddComponent<AppInfo>();
    appInfo->APP_NAME = content.appName;
    appInfo->MORE_GAME = content.moreGame;
    appInfo->RATE_US = content.rateUs;
    appInfo->SHARE_TEXT = content.shareText;

    // 3D: camera, light, the turning sky and the spinning disc.
    Node* cameraNode = scene.CreateNode("main-camera");
    cameraNode->SetLocalPosition({0.0f, 0.0f, -14.0f});
    cameraNode->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
    Node* lightNode = scene.CreateNode("light");
    lightNode->SetLocalEulerAngles({45.0f, -30.0f, 0.0f});
    lightNode->AddComponent<engine::Light>();
    Quarrytone::Tumblewick::BuildMenuDecoration(scene, content, palette, config.tuning.maze.designAspectRatio);

    // UI: the screens, and the popups above them.
    const Quarrytone::Tumblewick::UiWidgets ui(scene, palette);
    const auto menuScreens =
        Quarrytone::Tumblewick::MenuScreens::Build(ui, ui.Canvas("menu-canvas", UiLayer::Screens), content,
                                                   Quarrytone::Tumblewick::Credits::Load());
    Node* popupLayer = ui.Canvas("popup-canvas", UiLayer::Popups);

    // Managers.
    Node* managers = scene.CreateNode("menu-managers");
    managers->AddComponent<Quarrytone::SaveManager>();
    // The menu does not own the game's progress, but its save must not drop it. Registered before
    // the sound manager, as in the game scene, so the file keeps its record order.
    managers->AddComponent<Quarrytone::Tumblewick::KeptRecord>()->saveId = "game";
    ConfigureSounds(*managers->AddComponent<Quarrytone::SoundManager>(), config);
    managers->AddComponent<Quarrytone::HapticsManager>();  // the settings popup's vibration switch
    auto* popups = managers->AddComponent<Quarrytone::PopupManager>();
    Quarrytone::Fernlight::BuildSettingsPopup(ui, popupLayer, popups);
    auto* screens = managers->AddComponent<Quarrytone::ScreenManager>();
    auto* menu = managers->AddComponent<MenuManager>();
    auto* shareAndRate = managers->AddComponent<ShareAndRate>();
    shareAndRate->subject = content.shareSubject;
    shareAndRate->body = content.shareBody;
    shareAndRate->rateLink = content.shareRateLink;
    menuScreens.Bind(*menu, *screens, *shareAndRate);
}

}  // namespace app
