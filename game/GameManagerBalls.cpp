// GameManager: the balls, the exit triggers' reports, scoring and the HUD.

#include <glm/geometric.hpp>

#include "framework/SoundManager.h"
#include "game/GameManager.h"
#include "game/LevelNotch.h"
#include "game/Progression.h"
#include "game/ScoreLabel.h"
#include "game/Sphere.h"
#include "level/BallLayout.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone::Tumblewick {

// Refills the active level object with balls from the pool. Balls of numBallsTotal not spawned
// count as already out: with 15 in total and 4 to spawn, numBallsOut starts at 11. The counter and
// the HUD are set ahead of the early return, so they hold even when no ball can be placed.
void GameManager::SpawnSpheres(int numBallsToSpawn) {
    if (spherePool) spherePool->ReturnAllObjectsToPool();
    activeSpheres.clear();
    numBallsOut = numBallsTotal - numBallsToSpawn;
    SetBallsLeftText();

    Sphere* prototype = ballTemplate.Get();
    engine::Node* maze = ActiveMainLevelObject();
    if (!prototype || !spherePool || !maze) return;
    const float ballSize = prototype->GetNode()->LocalScale().z;
    const std::vector<engine::Vec3> positions = BallGridPositions(numBallsToSpawn, ballSize, tuning_.maze.wallLength);
    const int materialCount = static_cast<int>(ballMaterials.size());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        Sphere* sphere = spherePool->GetObject<Sphere>();
        if (!sphere) break;
        engine::Node* node = sphere->GetNode();
        // Parent first: the rotation and grid position set below are local to the maze, so the
        // balls take its current tilt and turn.
        node->SetParent(maze, false);
        node->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        node->SetLocalPosition(positions[k]);
        // The size before the push below, so Index is the ball's place in activeSpheres.
        sphere->Index = static_cast<int>(activeSpheres.size());
        // The exit triggers compare this with their own index and ignore the ball when the two
        // differ.
        sphere->LevelObjIndex = activeLevelObjIndex;
        sphere->ResetObj();
        if (materialCount > 0) {
            const int m = BallMaterialIndex(static_cast<int>(k), tuning_.startingBalls, tuning_.numBallsToIncrease, materialCount);
            sphere->SetMaterial(ballMaterials[static_cast<std::size_t>(m)]);
        }
        activeSpheres.emplace_back(sphere);
    }
}

// Counts the ball out before anything tests the count, so the last ball sees numBallsOut equal to
// numBallsTotal and takes the branch that moves play on. Each ball scores the level number.
void GameManager::OnSphereExitedLevel(Sphere& sphere) {
    // A quick run of exits climbs the pop's pitches; the sound's voice limit keeps it from piling up.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayPitched("ball-out", exitPops_.Next(Time().gameTimeSinceStart));
    if (HapticsManager::Exists()) HapticsManager::Instance()->Play(kBallOutPulse);
    numBallsOut += 1;
    SetBallsLeftText();
    const int levelNumber = activeLevel ? activeLevel->LevelNumber : 0;
    IncScore(levelNumber);
    ShowFloatingScoreIncText(sphere.GetNode()->WorldPosition());
    const float containerY = activeLevelContainer ? activeLevelContainer->WorldPosition().y : 0.0f;
    // With the container raised by spacing times the index, this is one spacing below the world
    // origin at any index: spacing 10 and index 2 give 20 - 30 = -10.
    const engine::Vec3 target{0.0f, containerY - tuning_.maze.spaceBetweenLevelObjects * static_cast<float>(activeLevelObjIndex + 1),
                              0.0f};
    if (numBallsOut < numBallsTotal) {
        sphere.AnimateTo(target, nullptr);
    } else {
        // Only the last ball carries a callback, so the next level object waits for the end of its
        // flight.
        sphere.AnimateTo(target, [this] { NextLevelObject(); });
        // Fires as the last ball sets off, not when it lands, and only on the level's final
        // object: with three objects, at index 2.
        if (activeLevel && activeLevelObjIndex + 1 >= static_cast<int>(activeLevel->LevelDatas.size())) OnLevelCleared.Invoke();
    }
}

void GameManager::IncScore(int scoreInc) {
    score = AddToScore(score, scoreInc);
    if (scoreText) scoreText->SetText("SCORE: " + std::to_string(score));
}

// Takes the exit point from world to screen to the container's local units, the units in which
// labels are placed and their distances compared.
void GameManager::ShowFloatingScoreIncText(const engine::Vec3& ballWorldPosition) {
    engine::UIRect* container = ballScoreTextContainer.Get();
    engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!ballTextPool || !container || !camera) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(ballWorldPosition);
    engine::Vec2 local{0.0f};
    engine::UIGeometry::ScreenPointToLocalPointInRectangle(*container, {screen.x, screen.y}, nullptr, local);
    const int levelNumber = activeLevel ? activeLevel->LevelNumber : 0;
    // An open label nearby is preferred to a new one: three quick exits on level 4 show +4, +8 and
    // +12 on the same label.
    if (ScoreLabel* near = OpenScoreLabelNear(local)) {
        near->TakeBall(levelNumber, local);
        return;
    }
    engine::Text* label = ballTextPool->GetObject<engine::Text>();
    if (!label) return;
    engine::Node* node = label->GetNode();
    ScoreLabel* score = node->GetComponent<ScoreLabel>();
    // A label without the component gets it on first use; a reused label already has it.
    if (!score) score = node->AddComponent<ScoreLabel>();
    score->ShowFirstBall(levelNumber, local);
}

// The pool keeps its labels under the container, in creation order; the nearest open one wins.
ScoreLabel* GameManager::OpenScoreLabelNear(engine::Vec2 point) const {
    engine::UIRect* container = ballScoreTextContainer.Get();
    if (!container) return nullptr;
    ScoreLabel* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Node* child : container->GetNode()->Children()) {
        // Labels back in the pool are switched off but remain children of the container.
        if (!child->ActiveSelf()) continue;
        ScoreLabel* label = child->GetComponent<ScoreLabel>();
        if (!label || !label->Takes(point)) continue;
        const float d = glm::distance(point, label->lastBallPoint);
        // The first match is taken whatever its distance; after that the strict comparison leaves
        // a tie with the earlier child.
        if (!best || d < bestDistance) {
            best = label;
            bestDistance = d;
        }
    }
    return best;
}

// The number is derived from both counters, so this must be called after either one changes.
void GameManager::SetBallsLeftText() {
    if (ballsLeftText) ballsLeftText->SetText("BALLS LEFT: " + std::to_string(numBallsTotal - numBallsOut));
}

// Rebuilds the row from scratch, so markers of a longer previous level do not linger. With four
// level objects and index 2, markers 0 and 1 show completed, 2 shows active and 3 shows neither.
void GameManager::SetLevelNotches() {
    if (!levelNotchPool) return;
    levelNotchPool->ReturnAllObjectsToPool();
    if (!activeLevel) return;
    const int count = static_cast<int>(activeLevel->LevelDatas.size());
    for (int i = 0; i < count; ++i) {
        LevelNotch* notch = levelNotchPool->GetObject<LevelNotch>();
        if (!notch) break;
        if (engine::Node* active = notch->active.Get()) active->SetActive(i == activeLevelObjIndex);
        if (engine::Node* completed = notch->completed.Get()) completed->SetActive(i < activeLevelObjIndex);
    }
}

}  // namespace Quarrytone::Tumblewick
