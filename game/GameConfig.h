#pragma once
// The game scene's configuration as read from the content folder:
//   game.json    "tuning" (the tuning values over the defaults of GameTuning), "ball" (the ball
//                template's size and physics), "colors" (walls, balls, receptacle, the maze's back plate and exit markers; the UI's colours are in palette.json),
//                and the names of the other files: "levelList", "soundList", "skyList";
//   levels.json  {"levels": [{"files": ["levels/...json", ...]}, ...]}, in play order;
//   sounds.json  {"sounds": [{"id", "clip", "type": "effect"|"music", "volume", "playAndLoopOnStart",
//                "followsGameTime", "pitchSteps": [semitones, ...], "maxVoices"}]};
//   skies.json   {"skies": [{"top": "#rrggbb", "bottom": "#rrggbb", "rotation": degrees}]}.
// Every value is checked when read (framework/ContentReader), against the limits the game relies
// on (at least one level, one existing level file per level, one ball colour; ad cadence and ball
// increase at least 1; a ball that fits the wall depth). game.json and the level list stop the
// game: their faults, all of them, make one error and no configuration. The sounds and the skies
// only warn: a faulty sound is left out, a faulty sky too, and a missing file or an empty list
// keeps the defaults (no sounds; one default sky).

#include <optional>
#include <string>
#include <vector>

#include "game/GameTuning.h"
#include "platform/core/ContentLocator.h"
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
        engine::Rgba backPlate{0.15f, 0.17f, 0.25f, 1.0f};  // behind the walls: dark, so light walls stand out
        engine::Rgba exits{1.0f, 0.54f, 0.24f, 1.0f};       // the lips and arrows at the openings
    };
    struct Sound {
        std::string id;
        std::string clip;  // content path of a WAV file
        bool music = false;
        bool playAndLoopOnStart = false;
        float volume = 1.0f;
        bool followsGameTime = false;  // held while game time stands still (a sound of the play itself)
        // The clip shifted by each of these semitones, for plays a number of steps up (none: the
        // clip alone); the sound manager plays step k from entry k - 1.
        std::vector<float> pitchSteps;
        int maxVoices = 0;  // one-shots playing at once at most; 0: no limit
    };
    struct Sky {
        engine::Rgba top{0.23f, 0.44f, 0.85f, 1.0f};
        engine::Rgba bottom{0.96f, 0.84f, 0.72f, 1.0f};
        float rotation = 0.0f;  // degrees about the world's vertical axis
    };

    GameTuning tuning;
    Ball ball;
    Colors colors;
    std::vector<std::vector<std::string>> levels;  // per level, its level files (content paths) in stack order
    std::vector<Sound> sounds;
    std::vector<Sky> skies{Sky{}};  // at least one

    static constexpr const char* kFileName = "game.json";

    // Reads game.json and the files it names through `content`. When game.json or the level list
    // has faults: nullopt, and `error` holds every one of them, one a line, each naming the file
    // and the key ("content/game.json: \"tuning.startingBalls\": expected a whole number ...").
    // The game, the menu and the level tool all read the configuration, the tuning included, here.
    static std::optional<GameConfig> Load(const engine::ContentLocator& content, std::string& error);
    // The same from the default content folders.
    static std::optional<GameConfig> LoadFromContent(std::string& error);
};

}  // namespace Quarrytone::Tumblewick
