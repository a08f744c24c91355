#pragma once
// The menu's help screen ("help"): a card titled "HOW TO PLAY" with the controls of the game.
// The ScreenManager shows it from the home screen's question-mark button; the back button or
// the back key returns to the home screen.

namespace engine {
class Node;
}

namespace Quarrytone {
class Screen;
}

namespace Quarrytone::Tumblewick {

class UiWidgets;

inline constexpr const char* kHelpScreenId = "help";

// Builds the screen under `canvas`, swiping in and out like the menu's other screens.
Screen* BuildHelpScreen(const UiWidgets& ui, engine::Node* canvas, float swipeSeconds);

}  // namespace Quarrytone::Tumblewick
