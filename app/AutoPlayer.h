#pragma once
// The "--autoplay LEVELS" mode: plays the game by itself, with or without a window, for soak runs
// and demonstrations. Like a player, it drags the pointer in a circle around the centre of the
// screen while a level object is in play (turning the active maze), changing direction now and
// then so that balls caught against a wall get loose; it lets go of the pointer during the stack
// animation. When the level-complete popup shows it counts the level, saves through a simulated
// pause (the application goes to the background and comes back), and closes the popup after a
// short look, as the continue button does. After LEVELS completed levels it asks the engine to
// quit with exit code 0.
//
// A level object that does not empty within `levelObjectTimeout` seconds of game time is
// reported as an error and ends the run with exit code 3, so a soak run cannot hang silently.
// Outside the game scene (the menu) it opens "Main".
//
// It runs in the PollEvents phase, after the window system, so its pointer replaces the real one.

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace app {

class AutoPlayer : public engine::EngineSystem {
public:
    explicit AutoPlayer(long levelsToPlay) : levelsToPlay_(levelsToPlay) {}

    float sweepDegreesPerSecond = 110.0f;  // how fast the pointer circles the screen centre
    float forwardSeconds = 7.0f;           // counter-clockwise stretch of the sweep
    float backwardSeconds = 3.0f;          // then clockwise for this long
    float popupSeconds = 0.8f;             // how long the level-complete popup stays up
    float levelObjectTimeout = 300.0f;     // seconds of play allowed per level object

    void PollEvents(engine::Engine& engine) override;

    long CompletedLevels() const { return completed_; }
    bool Finished() const { return completed_ >= levelsToPlay_; }

    // The scripted pointer: on a circle of `radius` pixels around the centre of a screen of
    // `width` x `height` pixels, at `degrees` counter-clockwise from the +x axis.
    static engine::Vec2 PointerOnCircle(int width, int height, float radius, float degrees);

private:
    void Release(engine::Engine& engine);

    long levelsToPlay_;
    long completed_ = 0;
    bool popupCounted_ = false;
    float popupTimer_ = 0.0f;
    float sweepAngle_ = 0.0f;
    float sweepClock_ = 0.0f;
    float levelObjectClock_ = 0.0f;
    int watchedLevelObject_ = -1;
    int watchedLevelIndex_ = -1;
    bool menuLeft_ = false;
};

}  // namespace app
