#include "screens/GameScreens.h"

#include "framework/ButtonSound.h"
#include "framework/Screen.h"
#include "framework/ScreenManager.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "screens/SettingsPopupBuilder.h"

namespace Quarrytone::Tumblewick {

void BuildGameScreens(engine::Scene& scene, engine::Node* canvas, engine::Node* managers, PopupManager* popups) {
    engine::Node* screenNode = scene.CreateNode("game-screen", canvas);
    screenNode->AddComponent<engine::UIRect>()->SetFill();
    auto* screen = screenNode->AddComponent<Screen>();
    screen->id = kGameScreenId;

    engine::Button* settings = Fernlight::BuildSettingsButton(scene, screenNode, {0.0f, 0.0f}, 130.0f, "");
    settings->GetNode()->GetComponent<engine::UIRect>()->SetAnchored({1.0f, 0.0f}, {-110.0f, 110.0f},
                                                                      {130.0f, 130.0f});
    settings->GetNode()->AddComponent<ButtonSound>()->soundId = "button-click";
    Fernlight::BuildSettingsPopup(scene, canvas, popups);

    auto* screens = managers->AddComponent<ScreenManager>();
    screens->homeScreenId = kGameScreenId;
    screens->screens = {screen};
}

}  // namespace Quarrytone::Tumblewick
