#pragma once
// The game scene's screens and settings: one screen, "game", which is the home screen, holding a
// round settings button in the bottom-right corner; the settings popup; and the screen manager
// that takes the back key. A back press closes the top popup first (the level-complete popup
// included, which then starts the next level as its own button would); otherwise, on the game
// screen, it quits, and quitting saves like a pause does (the app's desktop controls and the
// save manager's own save at the scene's end), so no progress is lost.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace Quarrytone {
class PopupManager;
}

namespace Quarrytone::Tumblewick {

inline constexpr const char* kGameScreenId = "game";

// Call while the scene is built, before the managers' creation steps; `managers` receives the
// ScreenManager, `popups` the settings popup.
void BuildGameScreens(engine::Scene& scene, engine::Node* canvas, engine::Node* managers, PopupManager* popups);

}  // namespace Quarrytone::Tumblewick
