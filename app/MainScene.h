#pragma once
// The "Main" scene: the game itself, assembled from the content configuration (game.json and the
// lists it names). It holds
//  - the camera on the negative z side looking along +z at the active maze, far enough to show
//    the largest maze kind with a margin on a screen of the design shape, a directional light
//    and the first sky of the sky list;
//  - the managers: GameManager (registered first with the save manager, so "game" comes first in
//    the save file), SoundManager, HapticsManager, SaveManager, PopupManager (game time stands
//    still while any popup is open);
//  - the inactive templates the pools copy: the ball (a lit sphere with a sphere collider and a
//    rigid body tuned from "ball") and the receptacle, beside the HUD's "+n" label and marker;
//  - the game's screens from screens/GameScreens: the HUD, the level-complete and pause popups
//    (with their menu buttons when the menu scene is registered) and the settings popup, in the
//    colours of content/palette.json.
// A malformed content file logs one error naming the file and the key and asks the engine to quit
// with exit code 1; the scene then stays empty.

#include <string>

namespace engine {
class Scene;
}

namespace Quarrytone::Tumblewick {
class GameConfig;
}

namespace app {

// Reads the configuration from the content folders and builds the scene; false when the content
// is malformed (see above).
bool BuildMainScene(engine::Scene& scene);
// Builds the scene from a configuration already read.
void BuildMainScene(engine::Scene& scene, const Quarrytone::Tumblewick::GameConfig& config);

// Distance of the camera from the maze plane for a vertical field of view (degrees): the maze kind
// of the configuration that reaches farthest from its axis fits the width of a screen of the
// design shape, turned any way, with a margin of `margin` (a fraction of that reach). Mazes are
// scaled with the screen's shape (fitting its shorter side), so the fit holds on every screen.
float CameraDistanceFor(const Quarrytone::Tumblewick::GameConfig& config, float fieldOfViewDegrees, float margin);

}  // namespace app
