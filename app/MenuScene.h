#pragma once
// The "Menu" scene, the one the application opens first: the next level's number, a large start
// button, round buttons for the settings, rating, sharing and more games, a help screen, a tilted
// maze ring spinning in 3D under a turning sky, and a colour wash drifting behind the UI.
// Texts, links, palettes and skies come from content/menu.json; the sounds from the game's
// sound list.
//
// The back key closes the settings popup first; on the help screen it goes back to the home
// screen; on the home screen it quits (the save manager writes the file as the scene ends).

namespace engine {
class Scene;
}

namespace app {

void BuildMenuScene(engine::Scene& scene);

}  // namespace app
