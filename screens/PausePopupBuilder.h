#pragma once
// Builds the pause popup and the HUD's pause button. The popup is a shade over the game and a card
// titled "PAUSED" with RESUME (closes it: play goes on), RESTART (closes it with
// kPauseRestartAction: the level starts again), SETTINGS (opens the settings popup over it) and,
// when the menu scene exists, MENU (closes it with kPauseMenuAction: the game leaves for the
// menu). It zooms in and the back key closes it like RESUME. What the actions do is the game
// controller's (GameManager::OnPausePopupClosed); the popup only reports them.

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quarrytone {
class Popup;
class PopupManager;
}  // namespace Quarrytone

namespace Quarrytone::Tumblewick {

class UiWidgets;
struct Place;

// Builds the popup (hidden) under `layer` (the scene's popup canvas) and, when `popups` is given,
// registers it there under kPausePopupId; call this while the scene is being built, before the
// PopupManager's creation step, and before the settings popup so that it is drawn over this one.
Popup* BuildPausePopup(const UiWidgets& ui, engine::Node* layer, PopupManager* popups, bool withMenuButton);

// A round pause button at `place` under `parent`: a click pauses the game (GameManager::Pause).
engine::Button* BuildPauseButton(const UiWidgets& ui, engine::Node* parent, const Place& place);

}  // namespace Quarrytone::Tumblewick
