#pragma once
// The "--autoplay LEVELS" mode: plays the game by itself, with or without a window, for soak runs
// and demonstrations. Like a player who tilts the maze so that the balls roll toward the way out,
// it drags the pointer around the centre of the screen (the game's own input step turns the maze
// by the swept angle). When a level object becomes active it rasterises the active maze's wall
// pieces into a distance field to the outside (MazeFlowField). Each frame it then rates a ring of
// tilts by how far they would bring the balls in play toward the outside (deeper balls weigh
// more) and turns the maze, at a limited rate, so that the world's down swings toward the best.
// When that stalls for a few seconds it steers the ball nearest the way out (the leader) alone for
// a while, as a player clears a crowded corridor from its front: down points from that ball to a
// point a little ahead of it on its way out,
// with a growing wiggle when it makes no progress and a few seconds of plain spinning if that
// does not free it. A maze without wall pieces (no field) is played by spinning: a circle around
// the centre, reversing now and then. It lets go of the pointer during the stack animation, and
// lifts and presses again when the game ignores its drag (a press that landed on the UI).
//
// When the level-complete popup shows it counts the level, saves through a simulated pause (the
// application goes to the background and comes back), and closes the popup after a short look, as
// the continue button does; the set-complete screen after the set's last level it closes the same
// way. After LEVELS completed levels it asks the engine to quit with exit
// code 0. A level object that does not empty within `levelObjectTimeout` seconds of game time is
// reported as an error and ends the run with exit code 3, so a soak run cannot hang silently.
// Outside the game scene (the menu) it opens "Main".
//
// It runs in the PollEvents phase, after the window system, so its pointer replaces the real one.
// Per frame it reads the balls and the field without allocating (after the first frames of a
// level object, once its buffer has grown to the ball count).

#include <vector>

#include "autoplay/MazeFlowField.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

namespace autoplay {

class AutoPlayer : public engine::EngineSystem {
public:
    explicit AutoPlayer(long levelsToPlay) : levelsToPlay_(levelsToPlay) {}

    // Steering.
    float turnDegreesPerSecond = 500.0f;  // fastest turn of the maze while steering
    float lookAhead = 0.6f;               // maze units from the leader to its waypoint
    float rollLength = 0.75f;             // maze units a ball is assumed to roll when rating a tilt
    float groupProgress = 0.5f;           // maze units of summed progress that count as getting on
    float groupPatience = 3.0f;           // seconds the group may stall before the leader goes alone
    float soloSeconds = 8.0f;             // seconds of steering the leader alone
    // Maze units another ball must be nearer the way out by to take over from the leader.
    float leaderMargin = 0.0f;
    float leaderHoldSeconds = 1.5f;       // a newly chosen leader is steered at least this long
    float progressStep = 0.15f;           // maze units of progress that count as getting on
    float wiggleAfter = 2.0f;             // seconds without progress before wiggling
    float spinAfter = 10.0f;              // seconds without progress before spinning instead
    float spinBurst = 3.0f;               // seconds of spinning, then steering again
    float clearanceFactor = 0.85f;        // walls grow by this share of the ball's radius in the field
    float cellSize = 0.05f;               // maze units per field cell

    // Spinning (no field, or a leader stuck for long).
    float sweepDegreesPerSecond = 110.0f;  // how fast the pointer circles the screen centre
    float forwardSeconds = 7.0f;           // counter-clockwise stretch of the sweep
    float backwardSeconds = 3.0f;          // then clockwise for this long

    float popupSeconds = 0.8f;          // how long the level-complete (and set-complete) popup stays up
    // Seconds of play allowed per level object for every 30 balls it holds (at least one share):
    // more balls take longer to lead out of a labyrinth.
    float levelObjectTimeout = 300.0f;

    void PollEvents(engine::Engine& engine) override;

    long CompletedLevels() const { return completed_; }
    bool Finished() const { return completed_ >= levelsToPlay_; }
    // The field of the maze in play (invalid before the first level object or for a maze without walls).
    const MazeFlowField& Field() const { return field_; }

    // The scripted pointer: on a circle of `radius` pixels around the centre of a screen of
    // `width` x `height` pixels, at `degrees` counter-clockwise from the +x axis.
    static engine::Vec2 PointerOnCircle(int width, int height, float radius, float degrees);

    // The x-y footprints of every "wall-piece" node under `maze` (its mesh vertices, in the maze
    // node's local coordinates, at any depth, so walls inside a "triangle-container" count too).
    static std::vector<MazeFlowField::Outline> WallOutlines(const engine::Node& maze);

private:
    void Release(engine::Engine& engine);
    void PlayLevelObject(engine::Engine& engine, float dt);
    void PrepareField(engine::Node& maze);
    // Degrees the pointer sweeps this frame: steering, or spinning when there is nothing to steer by.
    float SteerDegrees(engine::Node& maze, float dt);
    float SpinDegrees(float dt);
    // The tilt (maze-local unit vector) that brings the balls in play closest to the outside.
    engine::Vec2 GroupDirection(float deepest);
    static constexpr int kCandidates = 24;
    void HoldPointer(engine::Engine& engine);

    long levelsToPlay_;
    long completed_ = 0;
    bool popupCounted_ = false;
    float popupTimer_ = 0.0f;
    float setPopupTimer_ = 0.0f;
    float pointerAngle_ = 0.0f;
    float sweepClock_ = 0.0f;
    float levelObjectClock_ = 0.0f;
    int watchedLevelObject_ = -1;
    int watchedLevelIndex_ = -1;
    bool menuLeft_ = false;
    engine::Quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // the maze's local rotation last frame
    float lastSweep_ = 0.0f;                              // degrees swept by last frame's drag
    int ignoredFrames_ = 0;                               // frames in a row the maze did not follow

    MazeFlowField field_;
    engine::Ref<engine::Node> fieldMaze_;
    std::vector<float> remaining_;  // per entry of the game's active balls; < 0: not in play
    int leader_ = -1;
    float leaderClock_ = 0.0f;  // seconds since the leader was chosen
    float leaderBest_ = 0.0f;
    float stuckClock_ = 0.0f;
    float wiggleClock_ = 0.0f;
    float spinClock_ = 0.0f;  // > 0: seconds of spinning left
    float groupBest_ = 0.0f;
    float groupStuck_ = 0.0f;
    float soloClock_ = 0.0f;  // > 0: seconds of steering the leader alone left
    engine::Vec2 lastDesired_{0.0f, -1.0f};
};

}  // namespace autoplay
