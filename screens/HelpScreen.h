#pragma once
// The menu's help screen ("help"): a card titled "HOW TO PLAY" with the controls of the game:
// the touch controls everywhere, and the keys as well where the device has a keyboard (as the
// engine's DeviceInfo says), and a CREDITS button that opens the credits page. The ScreenManager shows it from the home screen's question-mark
// button; the back button or the back key returns to the home screen.

#include <string>

namespace engine {
class Button;
class Node;
struct DeviceInfo;
}

namespace Quarrytone {
class Screen;
}

namespace Quarrytone::Tumblewick {

class UiWidgets;

inline constexpr const char* kHelpScreenId = "help";

// Builds the screen under `canvas`, swiping in and out like the menu's other screens.
Screen* BuildHelpScreen(const UiWidgets& ui, engine::Node* canvas, float swipeSeconds);
// The CREDITS button at the foot of the help card ("credits-button"), which opens the credits page.
engine::Button* AddCreditsButton(const UiWidgets& ui, Screen& help);

// The help text for a device: the touch controls and pausing, then the keys when it has them.
std::string HelpText(const engine::DeviceInfo& device);

}  // namespace Quarrytone::Tumblewick
