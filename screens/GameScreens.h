#pragma once
// The game scene's UI: the HUD on the game screen ("game", the home screen), and above it, on the
// popup canvas, the level-complete popup, the set-complete popup, the pause popup and the
// settings popup (over the pause popup, which opens it); the screen manager that takes the back
// key goes on `managers`. Popups sit on a canvas of their own drawn over the HUD, so a shown popup
// covers and blocks every HUD element, the pause and settings buttons included.
//
// A back press closes the top popup first (the level-complete popup included, which then starts
// the next level as its own button would; the pause popup, which resumes); otherwise, on the game
// screen, it pauses the game. It never quits from the game: the pause popup's MENU leads to the
// menu, whose home screen quits.

#include "screens/GameHud.h"

namespace engine {
class Node;
}

namespace Quarrytone {
class PopupManager;
}

namespace Quarrytone::Tumblewick {

class ConfettiBurst;
class GameManager;
class LevelCompletePopup;
class SetCompletePopup;
class UiWidgets;

class GameScreens {
public:
    // Call while the scene is built, before the managers' creation steps: `popups` receives the
    // popups, `managers` the ScreenManager; the HUD's templates go under `templates`. The
    // level-complete and pause popups have their MENU buttons when `withMenuButton` is set.
    static GameScreens Build(const UiWidgets& ui, engine::Node* managers, PopupManager* popups, engine::Node* templates,
                             bool withMenuButton);

    // Gives the game controller its HUD (GameHud::AttachTo) and throws the confetti when a level
    // is cleared.
    void AttachTo(GameManager& game) const;

    GameHud hud;
    engine::Ref<ConfettiBurst> confetti;
    engine::Ref<LevelCompletePopup> levelComplete;
    engine::Ref<SetCompletePopup> setComplete;
};

}  // namespace Quarrytone::Tumblewick
