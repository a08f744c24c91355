#pragma once
// Builds the set-complete popup: a shade over the game and a card with the accent ribbon reading
// "WELL DONE!", the lines "ALL n LEVELS CLEARED" and "LEVEL m STARTS THE SET AGAIN", and a
// CONTINUE button (closes it; the game then starts the set again). It zooms in, and the back key
// closes it like CONTINUE.

namespace engine {
class Node;
}

namespace Quarrytone {
class PopupManager;
}

namespace Quarrytone::Tumblewick {

class SetCompletePopup;
class UiWidgets;

// Builds the popup (hidden) under `layer` (the scene's popup canvas) and, when `popups` is given,
// registers it there under kSetCompletePopupId; call this while the scene is being built, before
// the PopupManager's creation step.
SetCompletePopup* BuildSetCompletePopup(const UiWidgets& ui, engine::Node* layer, PopupManager* popups);

}  // namespace Quarrytone::Tumblewick
