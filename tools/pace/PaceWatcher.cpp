/*
 * Samples the game at the end of each frame and adds up time and turning in the caller's record.
 * Recording starts at the first frame with the level active and stops at the first later frame
 * where it is not; calls after that change nothing. Time is booked to a level object when the
 * active index moves on or the level ends, turning frame by frame.
 */
#include "tools/pace/PaceWatcher.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace Quarrytone::Tumblewick {

void PaceWatcher::CloseLevelObject(double now) {
    if (current_ >= 0 && current_ < static_cast<int>(out_.levelObjects.size())) {
        out_.levelObjects[static_cast<std::size_t>(current_)].seconds += now - currentStart_;
    }
    currentStart_ = now;
}

void PaceWatcher::EndFrame(engine::Engine& engine) {
    GameManager* game = GameManager::Instance();
    if (!game || out_.completed) return;
    const double now = engine.Time().timeSinceStart;
    if (!out_.started) {
        if (!game->isLevelActive) return;
        out_.started = true;
        out_.levelIndex = game->activeLevelIndex;
        out_.balls = game->numBallsTotal;
        out_.levelObjects.assign(game->activeLevelObjs.size(), {});
        startTime_ = now;
        current_ = game->activeLevelObjIndex;
        currentStart_ = now;
    }
    out_.seconds = now - startTime_;
    out_.ballsLeft = game->numBallsTotal - game->numBallsOut;
    if (!game->isLevelActive) {  // the level-complete popup shows
        // The last level object sees no index change, so its time is booked here.
        CloseLevelObject(now);
        out_.completed = true;
        out_.ballsLeft = 0;
        return;
    }
    if (game->activeLevelObjIndex != current_) {
        CloseLevelObject(now);
        current_ = game->activeLevelObjIndex;
        lastMaze_.Reset();
    }

    // Turns of the active maze, only while it takes input (the stack animation tips mazes over).
    engine::Node* maze = game->isAnimating ? nullptr : game->ActiveMainLevelObject();
    if (!maze || current_ < 0 || current_ >= static_cast<int>(out_.levelObjects.size())) {
        // Forgetting the maze makes the next playable frame a new baseline, so rotation from the
        // animation is not counted.
        lastMaze_.Reset();
        return;
    }
    const engine::Quat rotation = maze->LocalRotation();
    if (lastMaze_.Get() == maze) {
        float radians = glm::angle(glm::normalize(glm::inverse(lastRotation_) * rotation));
        // The angle can come out the long way round, since a quaternion and its negative are the
        // same rotation: 350 degrees becomes 10, or about 0.028 turns.
        radians = std::min(radians, glm::two_pi<float>() - radians);
        out_.levelObjects[static_cast<std::size_t>(current_)].turns +=
            static_cast<double>(radians) / glm::two_pi<double>();
    }
    lastMaze_ = maze;
    lastRotation_ = rotation;
}

}  // namespace Quarrytone::Tumblewick
