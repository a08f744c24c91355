#pragma once
// Builds the level-complete popup: a shade over the game and a card with the accent ribbon
// showing "LEVEL n" over where the level lies in the set ("12 / 40"), "COMPLETED!", "SCORE:  n", the "+n BALLS!" line, a CONTINUE button (closes
// the popup; the game then starts the next level) and, when the menu scene exists, a MENU button
// (leaves for the menu). It zooms in, and the back key closes it like CONTINUE.

namespace engine {
class Node;
}

namespace Quarrytone {
class PopupManager;
}

namespace Quarrytone::Tumblewick {

class LevelCompletePopup;
class UiWidgets;

// Builds the popup (hidden) under `layer` (the scene's popup canvas) and, when `popups` is given,
// registers it there under kLevelCompletePopupId; call this while the scene is being built,
// before the PopupManager's creation step.
LevelCompletePopup* BuildLevelCompletePopup(const UiWidgets& ui, engine::Node* layer, PopupManager* popups,
                                            bool withMenuButton);

}  // namespace Quarrytone::Tumblewick
