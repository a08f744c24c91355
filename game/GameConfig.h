#pragma once
// The game scene's configuration as read from the content folder:
//   game.json    "tuning" (the GameManager's tuning values over the defaults of GameTuning), "ball" (the ball
//                template's size and physics), "colors" (walls, balls, receptacle, HUD accent),
//                and the names of the other files: "levelList", "soundList", "skyList";
//   levels.json  {"levels": [{"files": ["levels/...json", ...]}, ...]}, in play order;
//   sounds.json  {"sounds": [{"id", "clip", "type": "effect"|"music", "volume", "loop"}]};
//   skies.json   {"skies": [{"top": "#rrggbb", "bottom": "#rrggbb", "rotation": degrees}]}.
// Every value is checked when read: a file that is missing, not JSON, or has a key of the wrong
// type or outside the limits the game relies on (at least one level, one level file per level,
// one sky, one ball colour; ad cadence and ball increase at least 1; a ball that fits the wall
// depth) gives one error naming the file and the key, and no configuration.
// Unknown keys are reported as warnings (a misspelt key would otherwise be silently ignored).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/GameTuning.h"
#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

class GameConfig {
public:
    // The ball template: diameter in world units, mass in kilograms, damping per second,
    // friction coefficient and restitution 0..1.
    struct Ball {
        float size = 0.25f;
        float mass = 0.05f;
        float drag = 0.05f;
        float angularDrag = 0.05f;
        float friction = 0.3f;
        float bounciness = 0.2f;
    };
    struct Colors {
        engine::Rgba walls{0.93f, 0.92f, 0.9f, 1.0f};
        std::vector<engine::Rgba> balls;  // at least one
        engine::Rgba receptacle{0.85f, 0.85f, 0.88f, 1.0f};
        engine::Rgba accent{0.96f, 0.55f, 0.2f, 1.0f};  // HUD and popup buttons
    };
    struct Sound {
        std::string id;
        std::string clip;  // content path of a WAV file
        bool music = false;
        bool playAndLoopOnStart = false;
        float volume = 1.0f;
    };
    struct Sky {
        engine::Rgba top;
        engine::Rgba bottom;
        float rotation = 0.0f;  // degrees about the world's vertical axis
    };

    GameTuning tuning;
    Ball ball;
    Colors colors;
    std::vector<std::vector<std::string>> levels;  // per level, its level files (content paths) in stack order
    std::vector<Sound> sounds;
    std::vector<Sky> skies;

    // Returns a content file's text, or nullopt when it does not exist.
    using Reader = std::function<std::optional<std::string>(const std::string& relativePath)>;

    static constexpr const char* kFileName = "game.json";

    // Reads game.json and the files it names through `reader`. On the first fault: nullopt and
    // `error` = "content/<file>: <key>: <what is wrong>".
    static std::optional<GameConfig> Load(const Reader& reader, std::string& error);
    // The same from the content folders (engine::ContentLocator).
    static std::optional<GameConfig> LoadFromContent(std::string& error);
};

}  // namespace Quarrytone::Tumblewick
