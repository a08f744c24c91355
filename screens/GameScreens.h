#pragma once
// The game scene's UI: the HUD on the game screen ("game", the home screen), and above it, on the
// popup canvas, the level-complete popup, the set-complete popup and the settings popup; the screen manager that takes
// the back key goes on `managers`. Popups sit on a canvas of their own drawn over the HUD, so a
// shown popup covers and blocks every HUD element, the settings button included.
//
// A back press closes the top popup first (the level-complete popup included, which then starts
// the next level as its own button would); otherwise, on the game screen, it quits, and quitting
// saves like a pause does (the app's desktop controls and the save manager's own save at the
// scene's end), so no progress is lost.

#include "screens/GameHud.h"

namespace engine {
class Node;
}

namespace Quarrytone {
class PopupManager;
}

namespace Quarrytone::Tumblewick {

class LevelCompletePopup;
class SetCompletePopup;
class UiWidgets;

class GameScreens {
public:
    // Call while the scene is built, before the managers' creation steps: `popups` receives the
    // popups, `managers` the ScreenManager; the HUD's templates go under `templates`. The
    // level-complete popup has its MENU button when `withMenuButton` is set.
    static GameScreens Build(const UiWidgets& ui, engine::Node* managers, PopupManager* popups, engine::Node* templates,
                             bool withMenuButton);

    GameHud hud;
    engine::Ref<LevelCompletePopup> levelComplete;
    engine::Ref<SetCompletePopup> setComplete;
};

}  // namespace Quarrytone::Tumblewick
