/*
 * Assembles the game scene's interface and returns handles to the parts that others need later.
 * Build creates the HUD, popup and effects canvases, fills them and sets up the ScreenManager;
 * AttachTo then subscribes the finished parts to the game controller, so it has to be called on a
 * built object. The pause and settings popups get no handle in the result.
 */
#include "screens/GameScreens.h"

#include "framework/ScreenManager.h"
#include "game/GameManager.h"
#include "platform/core/Node.h"
#include "screens/ConfettiBurst.h"
#include "screens/LevelCompletePopup.h"
#include "screens/LevelCompletePopupBuilder.h"
#include "screens/SetCompletePopup.h"
#include "screens/SetCompletePopupBuilder.h"
#include "screens/PausePopupBuilder.h"
#include "screens/SettingsPopupBuilder.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

GameScreens GameScreens::Build(const UiWidgets& ui, engine::Node* managers, PopupManager* popups,
                               engine::Node* templates, bool withMenuButton) {
    GameScreens built;
    built.hud = GameHud::Build(ui, ui.Canvas("hud-canvas", UiLayer::Screens), templates);
    engine::Node* popupLayer = ui.Canvas("popup-canvas", UiLayer::Popups);
    built.levelComplete = BuildLevelCompletePopup(ui, popupLayer, popups, withMenuButton);
    built.setComplete = BuildSetCompletePopup(ui, popupLayer, popups);
    BuildPausePopup(ui, popupLayer, popups, withMenuButton);
    Fernlight::BuildSettingsPopup(ui, popupLayer, popups);  // last: drawn over the pause popup that opens it
    built.confetti = ConfettiBurst::Build(ui, ui.Canvas("effects-canvas", UiLayer::Effects));

    auto* screens = managers->AddComponent<ScreenManager>();
    screens->homeScreenId = kGameScreenId;
    screens->screens = {built.hud.screen};
    // Looks the controller up at each press instead of capturing it, so a back press while none
    // exists does nothing.
    screens->OnBackAtHomeScreen.Add([] {
        if (GameManager::Exists()) GameManager::Instance()->Pause();
    });
    return built;
}

void GameScreens::AttachTo(GameManager& game) const {
    hud.AttachTo(game);
    // Captures a copy of the confetti reference, not this object, so the handler does not depend
    // on how long the GameScreens value lives.
    game.OnLevelCleared.Add([burst = confetti] {
        if (ConfettiBurst* b = burst.Get()) b->Burst();
    });
}

}  // namespace Quarrytone::Tumblewick
