#pragma once
// Watches the game scene while one level is played (by the self-playing mode, in the pace tool):
// the game time from the first frame the level is in play to the frame it completes, and for
// each level object the game time it was the active one (its stack animation included) and how
// far the player turned it, in full turns (every turn counts, whichever way). The figures go to
// a record the caller owns, so they outlive the engine.

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

namespace Quarrytone::Tumblewick {

struct LevelObjectPace {
    double seconds = 0.0;
    double turns = 0.0;
};

struct WatchedLevel {
    bool started = false;
    bool completed = false;
    // The level and ball count the game started with (to confirm the save was read as meant).
    int levelIndex = -1;
    int balls = 0;
    // Seconds of game time the level has been in play, up to its completion (or so far).
    double seconds = 0.0;
    // One entry per level object of the level; the ones never reached stay at zero.
    std::vector<LevelObjectPace> levelObjects;
    int ballsLeft = 0;  // balls still in the active level object at the last frame watched
};

class PaceWatcher : public engine::EngineSystem {
public:
    explicit PaceWatcher(WatchedLevel& out) : out_(out) {}

    void EndFrame(engine::Engine& engine) override;

private:
    void CloseLevelObject(double now);

    WatchedLevel& out_;
    double startTime_ = 0.0;
    int current_ = -1;
    double currentStart_ = 0.0;
    engine::Ref<engine::Node> lastMaze_;
    engine::Quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Quarrytone::Tumblewick
