#pragma once
// Dresses the render benchmark's level scene as the game's play field looks: a back plate behind
// each maze that receives shadows, an exit marker on it, walls that cast their shape's shadow onto
// the plate and glossy balls drawn as sphere impostors with a blob shadow each. Only on this tree
// (it uses the shadow and impostor materials), so the side-by-side comparison of trees keeps the
// plain scene.

namespace benchscene {

class LevelScene;

void DressAsPlayField(LevelScene& level);

}  // namespace benchscene
