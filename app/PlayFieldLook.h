#pragma once
// The look of the play field, all of it scene configuration: the scene's light and ambient, and
// the materials of the walls, the back plate behind each maze, the exit markers and the balls,
// in the colours of game.json's "colors".
//  - Light comes from the upper left, in front, a quarter turn off the maze axis: the walls' tops
//    (their caps toward the camera) are fully lit, their sides facing up or left half lit and the
//    others in shade, so their depth shows; their shadows fall to the lower right onto the plate.
//  - The plate is dark and the walls pale, so every wall face stands out from the plate at least
//    3 : 1 (relative luminance), whatever sky lies around the maze.
//  - The balls are glossy: saturated colours, a tight highlight, a pale rim, and a soft blob
//    shadow on the plate under each.
//  - The exits glow in their own colour, unlit.

#include <memory>
#include <vector>

namespace engine {
class Material;
class Scene;
}  // namespace engine

namespace Quarrytone::Tumblewick {
class GameConfig;
}

namespace app {

class PlayFieldLook {
public:
    struct Materials {
        std::shared_ptr<engine::Material> walls;
        std::shared_ptr<engine::Material> backPlate;
        std::shared_ptr<engine::Material> exits;
        std::vector<std::shared_ptr<engine::Material>> balls;  // one per colour, in the colours' order
    };

    static Materials MakeMaterials(const Quarrytone::Tumblewick::GameConfig& config);
    // The scene's directional light and its ambient light.
    static void BuildLight(engine::Scene& scene);
};

}  // namespace app
