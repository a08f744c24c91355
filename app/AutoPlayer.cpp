/*
 * Each poll checks the scene, then the level-complete popup, then whether play is active, and the
 * first case that applies ends the step. Only a level object in play therefore reaches the timeout
 * clock and the sweep that steers the pointer. The branches that do not steer let go of the
 * pointer first, so a drag does not carry on into a popup or an animation. Flags kept between
 * polls make opening the scene and counting a level happen once, although their conditions can
 * hold for many frames.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MainScene.h"
#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace app {

using Quarrytone::Tumblewick::GameManager;

// With a 540 by 960 screen and a radius of 162, 0 degrees gives about (432, 480) and 90 degrees
// about (270, 642).
engine::Vec2 AutoPlayer::PointerOnCircle(int width, int height, float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {static_cast<float>(width) * 0.5f + radius * std::cos(a), static_cast<float>(height) * 0.5f + radius * std::sin(a)};
}

void AutoPlayer::Release(engine::Engine& engine) {
    if (engine.Input().pointerHeld) engine.Input().ReleasePointer();
}

void AutoPlayer::PollEvents(engine::Engine& engine) {
    if (engine.QuitRequested()) return;
    const float dt = engine.Time().frameDeltaTime;

    if (!GameManager::Exists()) {
        Release(engine);
        // The menu (or any other scene): go to the game, once per visit.
        if (engine.CurrentSceneName() != kMainSceneName && engine.HasScene(kMainSceneName) && !menuLeft_) {
            engine.LoadScene(kMainSceneName);
            // Keeps the following polls from asking for the load again while there is still no
            // game manager.
            menuLeft_ = true;
        }
        return;
    }
    menuLeft_ = false;
    GameManager& game = *GameManager::Instance();

    Quarrytone::Popup* popup = nullptr;
    if (Quarrytone::PopupManager::Exists()) popup = Quarrytone::PopupManager::Instance()->GetPopupById(kLevelCompletePopupId);
    if (popup && popup->isShowing) {
        Release(engine);
        if (!popupCounted_) {
            // The popup shows for many frames; without this flag each of them would count another
            // level.
            popupCounted_ = true;
            popupTimer_ = 0.0f;
            ++completed_;
            engine::Log::Info("[AutoPlayer] Level completed (" + std::to_string(completed_) + " of " +
                              std::to_string(levelsToPlay_) + "), score " + std::to_string(game.score) + ", " +
                              std::to_string(game.numBallsTotal) + " balls per level object, at " +
                              std::to_string(static_cast<int>(engine.Time().timeSinceStart)) + " s of game time");
            // Saves as a phone does when the game goes to the background.
            engine.SetPaused(true);
            engine.SetPaused(false);
            // Tested after the pause, so the last level is saved before the quit.
            if (Finished()) {
                engine.Quit(0);
                return;
            }
        }
        popupTimer_ += dt;
        if (popupTimer_ >= popupSeconds) popup->Hide(false);
        return;
    }
    popupCounted_ = false;

    if (!game.isLevelActive || game.isAnimating) {
        Release(engine);
        return;
    }

    // A level object that does not empty in time ends the run.
    if (game.activeLevelObjIndex != watchedLevelObject_ || game.activeLevelIndex != watchedLevelIndex_) {
        // Both indices are compared, so object 0 of a new level does not inherit the time spent on
        // object 0 of the level before.
        watchedLevelObject_ = game.activeLevelObjIndex;
        watchedLevelIndex_ = game.activeLevelIndex;
        levelObjectClock_ = 0.0f;
    }
    // Popup and animation frames return earlier and use up none of the allowed time.
    levelObjectClock_ += dt;
    if (levelObjectClock_ > levelObjectTimeout) {
        engine::Log::Error("[AutoPlayer] Level index " + std::to_string(game.activeLevelIndex) + ", level object " +
                           std::to_string(game.activeLevelObjIndex) + " did not empty in " +
                           std::to_string(static_cast<int>(levelObjectTimeout)) + " s (" +
                           std::to_string(game.numBallsTotal - game.numBallsOut) + " balls left)");
        Release(engine);
        engine.Quit(3);
        return;
    }

    // Sweep: forwardSeconds counter-clockwise, then backwardSeconds clockwise, and again.
    sweepClock_ = std::fmod(sweepClock_ + dt, forwardSeconds + backwardSeconds);
    const float direction = sweepClock_ < forwardSeconds ? 1.0f : -1.0f;
    // With the default settings a cycle turns 770 degrees forward and 330 back, a net 440. The
    // angle can go negative, which sine and cosine accept.
    sweepAngle_ = std::fmod(sweepAngle_ + direction * sweepDegreesPerSecond * dt, 360.0f);
    const engine::ScreenSize& screen = engine.Screen();
    const float radius = 0.3f * static_cast<float>(std::min(screen.width, screen.height));
    const engine::Vec2 p = PointerOnCircle(screen.width, screen.height, radius, sweepAngle_);
    if (engine.Input().pointerHeld) {
        engine.Input().MovePointer(p);
    } else {
        engine.Input().PressPointer(p);
    }
}

}  // namespace app
