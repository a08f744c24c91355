#pragma once
// Builds the settings popup and the round button that opens it, for every scene that offers
// the settings (the menu and the game's HUD), so both look and behave the same.

#include <string>

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quarrytone {
class PopupManager;
}

namespace Quarrytone::Tumblewick {
class UiWidgets;
struct Place;
}  // namespace Quarrytone::Tumblewick

namespace Quarrytone::Fernlight {

class SettingsPopup;

// The id the popup is registered under.
inline constexpr const char* kSettingsPopupId = "settings";

// Builds the popup (hidden) under `layer` (the scene's popup canvas): a shade over the screen, a
// card titled "SETTINGS" with a MUSIC, a SOUND and a VIBRATION toggle and a CLOSE button; it zooms in and the
// back key closes it. When `popups` is given the popup is registered there under
// kSettingsPopupId; call this while the scene is being built, before the PopupManager's creation
// step.
SettingsPopup* BuildSettingsPopup(const Tumblewick::UiWidgets& ui, engine::Node* layer, PopupManager* popups);

// A round settings button (a gear) at `place` under `parent`; a click shows the settings popup
// through the PopupManager of the scene.
engine::Button* BuildSettingsButton(const Tumblewick::UiWidgets& ui, engine::Node* parent,
                                    const Tumblewick::Place& place, const std::string& caption);

}  // namespace Quarrytone::Fernlight
