// GameManager: the per-frame step. While a level is in play the pointer's swept angle around the
// screen centre turns the active maze, and so do the turn keys where there is a keyboard; after a
// level object is emptied the stack rises by one step in one second while the old maze tilts away
// and the new one tilts in. Input is ignored meanwhile, and while game time stands still.

#include <cmath>

#include "game/GameManager.h"
#include "game/Progression.h"
#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace Quarrytone::Tumblewick {

void GameManager::Update() {
    // A level prepared ahead is built a part a frame, from the frame after it was asked for (that
    // frame has the level's completion to carry), game time running or not.
    if (preparedLevel_ && !preparedLevel_->Done() && Time().frameCount > preparedAtFrame_) preparedLevel_->Step();
    // A press that lands on a button or a popup belongs to the UI, not to the maze; noted on every
    // frame, so a press made while the stack moves is known when its drag reaches the new maze.
    if (Input().pointerDown) {
        const engine::UISystem* ui = engine::UISystem::Of(GetEngine());
        pressIgnored_ = ui && ui->PressStartedOverUI();
    }
    if (Time().GameTimeStopped()) {
        // A popup is open: nothing moves. A press held through it turns nothing afterwards, or the
        // maze would jump by all the pointer swept meanwhile.
        pressIgnored_ = true;
        return;
    }
    if (isAnimating) {
        StackAnimationStep();
        // A drag held through the move keeps its direction up to date, so the new maze turns only
        // by what the pointer sweeps once it is active, not by all it swept meanwhile.
        if (Input().pointerHeld) lastMouseDir = GetMouseVector();
    } else if (isLevelActive) {
        InputStep();
    }
}

engine::Vec2 GameManager::GetMouseVector() const {
    const engine::ScreenSize& screen = GetEngine().Screen();
    return MouseVector(Input().pointerPosition, screen.width, screen.height);
}

void GameManager::StackAnimationStep() {
    timer += Time().deltaTime;
    if (timer >= 1.0f) {
        timer = 1.0f;
        isAnimating = false;
    }
    const float s = tuning_.maze.spaceBetweenLevelObjects;
    if (engine::Node* container = activeLevelContainer.Get()) {
        const float y = engine::LerpClamped(s * static_cast<float>(fromObjIndex), s * static_cast<float>(toObjIndex), timer);
        container->SetWorldPosition({0.0f, y, 0.0f});
    }
    auto tilt = [this](int index, float from, float to) {
        if (index < 0 || index >= static_cast<int>(activeLevelObjs.size())) return;
        engine::Node* maze = activeLevelObjs[static_cast<std::size_t>(index)].mainLevelObject.Get();
        if (!maze) return;
        const engine::Vec3 angles = maze->LocalEulerAngles();
        maze->SetLocalEulerAngles({engine::LerpClamped(from, to, timer), angles.y, angles.z});
    };
    tilt(fromObjIndex, 0.0f, -90.0f);
    tilt(toObjIndex, 90.0f, 0.0f);
}

void GameManager::InputStep() {
    engine::Node* maze = ActiveMainLevelObject();
    const engine::InputState& input = Input();
    const float keyTurn = KeyTurnDegrees(input, Time().deltaTime, tuning_.keyTurnDegreesPerSecond);
    if (maze && keyTurn != 0.0f) {
        maze->RotateLocal({0.0f, 0.0f, 1.0f}, keyTurn);
        NoteTurn(keyTurn);
    }
    if (input.pointerDown) {
        lastMouseDir = GetMouseVector();
    } else if (input.pointerHeld && !pressIgnored_) {
        const engine::Vec2 d = GetMouseVector();
        const float angle = engine::SignedAngle(lastMouseDir, d);
        lastMouseDir = d;
        if (maze) {
            maze->RotateLocal({0.0f, 0.0f, 1.0f}, tuning_.rotationMultiplier * angle);
            NoteTurn(tuning_.rotationMultiplier * angle);
        }
    }
}

void GameManager::NoteTurn(float degrees) {
    if (!turnHintShowing_) return;
    hintTurnDegrees_ += degrees;
    if (std::abs(hintTurnDegrees_) < kTurnHintDegrees) return;
    turnHintDone = true;
    UpdateTurnHint();
}

}  // namespace Quarrytone::Tumblewick
