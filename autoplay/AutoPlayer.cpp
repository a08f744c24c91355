/*
 * Plays the game through the pointer, as a state machine that PollEvents advances once per frame.
 * It checks in a fixed order for a missing game, a popup, an animation and a level object out of
 * time, and only then plays. PlayLevelObject builds a distance field when the maze changes, asks
 * for a turn of the maze in degrees and converts it to a sweep of the pointer. SteerDegrees fills
 * remaining_ first, and GroupDirection and the choice of leader read it in the same frame, so that
 * order must stay.
 */
#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/TiltSteering.h"
#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "game/Sphere.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"

namespace autoplay {

using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::kLevelCompletePopupId;
using Quarrytone::Tumblewick::kSetCompletePopupId;
using Quarrytone::Tumblewick::kMainSceneName;
using Quarrytone::Tumblewick::Sphere;

namespace {

constexpr const char* kWallPieceName = "wall-piece";

// Scale applies first, then rotation, then translation, so products of these matrices carry a
// child's points up through its parents.
engine::Mat4 LocalMatrix(const engine::Node& node) {
    engine::Mat4 m = glm::translate(engine::Mat4(1.0f), node.LocalPosition()) * glm::mat4_cast(node.LocalRotation());
    return glm::scale(m, node.LocalScale());
}

// The radius of a ball in play, in its maze's local units (a ball keeps its local scale there).
float BallRadius(const GameManager& game) {
    const Sphere* ball = game.ballTemplate.Get();
    const engine::Node* node = ball ? ball->GetNode() : nullptr;
    if (!node) return 0.125f;
    const auto* collider = node->GetComponent<engine::SphereCollider>();
    const engine::Vec3 s = node->LocalScale();
    // The largest axis counts when the scale is uneven. A collider radius of 0.5 at scale 0.25
    // gives 0.125, the same as the fallback above.
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return (collider ? collider->radius : 0.5f) * scale;
}

}  // namespace

// On an 800 x 600 screen with radius 180, 0 degrees gives (580, 300) and 90 degrees gives (400,
// 480).
engine::Vec2 AutoPlayer::PointerOnCircle(int width, int height, float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {static_cast<float>(width) * 0.5f + radius * std::cos(a), static_cast<float>(height) * 0.5f + radius * std::sin(a)};
}

std::vector<MazeFlowField::Outline> AutoPlayer::WallOutlines(const engine::Node& maze) {
    std::vector<MazeFlowField::Outline> outlines;
    // Depth first, carrying each node's transform into the maze's local space.
    struct Item {
        const engine::Node* node;
        engine::Mat4 toMaze;
    };
    std::vector<Item> stack;
    // The walk starts at the children, leaving out the maze's own transform, so the outlines stay
    // valid while the maze turns.
    for (const engine::Node* child : maze.Children()) stack.push_back({child, LocalMatrix(*child)});
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        // Skips the whole subtree too, because the children are pushed only further down.
        if (item.node->IsDestroying()) continue;
        if (item.node->Name() == kWallPieceName) {
            const auto* filter = item.node->GetComponent<engine::MeshFilter>();
            if (filter && filter->mesh && !filter->mesh->Vertices().empty()) {
                MazeFlowField::Outline outline;
                outline.reserve(filter->mesh->Vertices().size());
                for (const engine::Vec3& v : filter->mesh->Vertices()) {
                    const engine::Vec4 p = item.toMaze * engine::Vec4(v, 1.0f);
                    // Drops z and keeps the mesh's vertex order, repeats included, so the points
                    // are not sorted into a walk around the edge.
                    outline.emplace_back(p.x, p.y);
                }
                outlines.push_back(std::move(outline));
            }
        }
        if (item.node->GetComponent<Sphere>()) continue;  // balls carry no walls
        for (const engine::Node* child : item.node->Children()) stack.push_back({child, item.toMaze * LocalMatrix(*child)});
    }
    return outlines;
}

void AutoPlayer::Release(engine::Engine& engine) {
    if (engine.Input().pointerHeld) engine.Input().ReleasePointer();
}

void AutoPlayer::HoldPointer(engine::Engine& engine) {
    const engine::ScreenSize& screen = engine.Screen();
    const float radius = 0.3f * static_cast<float>(std::min(screen.width, screen.height));
    const engine::Vec2 p = PointerOnCircle(screen.width, screen.height, radius, pointerAngle_);
    if (engine.Input().pointerHeld) {
        engine.Input().MovePointer(p);
    } else {
        engine.Input().PressPointer(p);
    }
}

// Past the quit test, every branch that does not play lets the pointer go before it returns, so no
// drag carries over into a popup, an animation or another scene.
void AutoPlayer::PollEvents(engine::Engine& engine) {
    if (engine.QuitRequested()) return;
    const float dt = engine.Time().frameDeltaTime;

    if (!GameManager::Exists()) {
        Release(engine);
        // The menu (or any other scene): go to the game, once per visit.
        if (engine.CurrentSceneName() != kMainSceneName && engine.HasScene(kMainSceneName) && !menuLeft_) {
            engine.LoadScene(kMainSceneName);
            menuLeft_ = true;
        }
        // Forgetting the maze makes the next level object build its field afresh.
        fieldMaze_.Reset();
        return;
    }
    menuLeft_ = false;
    GameManager& game = *GameManager::Instance();

    Quarrytone::Popup* popup = nullptr;
    if (Quarrytone::PopupManager::Exists()) popup = Quarrytone::PopupManager::Instance()->GetPopupById(kLevelCompletePopupId);
    if (popup && popup->isShowing) {
        Release(engine);
        // The popup shows for many frames but may count only once. The flag clears on the first
        // frame in play without it.
        if (!popupCounted_) {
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
            // Checked after the simulated pause, so the last level is saved before the quit.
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

    // The set-complete screen after the set's last level: a short look, then on, as its button does.
    Quarrytone::Popup* setPopup = nullptr;
    if (Quarrytone::PopupManager::Exists()) setPopup = Quarrytone::PopupManager::Instance()->GetPopupById(kSetCompletePopupId);
    if (setPopup && setPopup->isShowing) {
        Release(engine);
        setPopupTimer_ += dt;
        if (setPopupTimer_ >= popupSeconds) setPopup->Hide(false);
        return;
    }
    setPopupTimer_ = 0.0f;

    if (!game.isLevelActive || game.isAnimating) {
        Release(engine);
        return;
    }

    // A level object that does not empty in time ends the run.
    if (game.activeLevelObjIndex != watchedLevelObject_ || game.activeLevelIndex != watchedLevelIndex_) {
        watchedLevelObject_ = game.activeLevelObjIndex;
        watchedLevelIndex_ = game.activeLevelIndex;
        levelObjectClock_ = 0.0f;
    }
    // Popups and animations return earlier, so only time in play counts. A change of either index
    // restarts the clock.
    levelObjectClock_ += dt;
    // With the default of 300 s, 20 balls get 300 s and 45 balls get 450 s.
    const float timeout = levelObjectTimeout * std::max(1.0f, static_cast<float>(game.numBallsTotal) / 30.0f);
    if (levelObjectClock_ > timeout) {
        engine::Log::Error("[AutoPlayer] Level index " + std::to_string(game.activeLevelIndex) + ", level object " +
                           std::to_string(game.activeLevelObjIndex) + " did not empty in " +
                           std::to_string(static_cast<int>(timeout)) + " s (" +
                           std::to_string(game.numBallsTotal - game.numBallsOut) + " balls left)");
        Release(engine);
        engine.Quit(3);
        return;
    }
    PlayLevelObject(engine, dt);
}

void AutoPlayer::PlayLevelObject(engine::Engine& engine, float dt) {
    GameManager& game = *GameManager::Instance();
    engine::Node* maze = game.ActiveMainLevelObject();
    if (!maze) {
        Release(engine);
        return;
    }
    // Compares the maze itself, so the field is built once per maze and not once per frame.
    if (fieldMaze_.Get() != maze) PrepareField(*maze);

    // A drag the game ignores (the press landed on the UI, say a popup still fading out): lift
    // the pointer and press again next frame, as a player would.
    const engine::Quat rotation = maze->LocalRotation();
    // Judges last frame's drag by how far the maze has turned since. The frame of the press turns
    // nothing and a tiny sweep is too small to judge; both leave the count as it is.
    if (engine.Input().pointerHeld && !engine.Input().pointerDown && std::abs(lastSweep_) > 0.2f) {
        const float turned = glm::degrees(glm::angle(glm::inverse(lastRotation_) * rotation));
        // A sweep of 5 degrees at a multiplier of 2 should turn the maze by 10, so less than 1
        // degree counts as ignored. One frame that follows resets the count.
        ignoredFrames_ = turned < 0.1f * std::abs(lastSweep_ * game.Tuning().rotationMultiplier) ? ignoredFrames_ + 1 : 0;
    }
    lastRotation_ = rotation;
    lastSweep_ = 0.0f;
    if (ignoredFrames_ >= 6) {
        ignoredFrames_ = 0;
        Release(engine);
        return;
    }

    float sweep = 0.0f;
    const float multiplier = game.Tuning().rotationMultiplier;
    if (field_.Valid() && std::abs(multiplier) > 1e-3f) {
        // SteerDegrees answers in degrees of the maze, so a turn of 10 at a multiplier of 2 needs
        // a sweep of 5. A negative multiplier flips the sweep, and one near zero never gets here.
        sweep = SteerDegrees(*maze, dt) / multiplier;
    } else {
        sweep = SpinDegrees(dt);
    }
    // A sweep of half a turn or more in one frame would read as the other way round.
    sweep = std::clamp(sweep, -170.0f, 170.0f);
    // Wrapping keeps the angle small, so a long run does not lose float precision.
    pointerAngle_ = std::fmod(pointerAngle_ + sweep, 360.0f);
    // The frame the pointer goes down only records where it is.
    lastSweep_ = engine.Input().pointerHeld ? sweep : 0.0f;
    // Comes after lastSweep_ is stored, because that line must see whether the pointer was already
    // held before this press.
    HoldPointer(engine);
}

void AutoPlayer::PrepareField(engine::Node& maze) {
    // Set before the build, so a maze without a field is not rebuilt every frame.
    fieldMaze_ = &maze;
    leader_ = -1;
    stuckClock_ = 0.0f;
    spinClock_ = 0.0f;
    // A huge best makes the first total measured in this maze count as progress.
    groupBest_ = 1e30f;
    groupStuck_ = 0.0f;
    soloClock_ = 0.0f;
    const std::vector<MazeFlowField::Outline> outlines = WallOutlines(maze);
    const float clearance = clearanceFactor * BallRadius(*GameManager::Instance());
    if (!field_.Build(outlines, clearance, cellSize)) {
        engine::Log::Warning("[AutoPlayer] No walls to steer by in \"" + maze.Name() + "\" (" +
                             std::to_string(outlines.size()) + " wall pieces); spinning instead");
    }
}

float AutoPlayer::SpinDegrees(float dt) {
    // forwardSeconds counter-clockwise, then backwardSeconds clockwise, and again.
    sweepClock_ = std::fmod(sweepClock_ + dt, forwardSeconds + backwardSeconds);
    // At the defaults, 7 s forward sweep 770 degrees and 3 s back undo 330, so each cycle moves on
    // by 440.
    const float direction = sweepClock_ < forwardSeconds ? 1.0f : -1.0f;
    return direction * sweepDegreesPerSecond * dt;
}

// Rates directions 15 degrees apart by the weighted mean of the progress each would give the balls
// in play. `deepest` must be above zero, since it divides every distance.
engine::Vec2 AutoPlayer::GroupDirection(float deepest) {
    GameManager& game = *GameManager::Instance();
    engine::Vec2 best = lastDesired_;
    float bestScore = -1e30f;
    for (int k = 0; k < kCandidates; ++k) {
        const float a = static_cast<float>(k) * (2.0f * 3.14159265f / static_cast<float>(kCandidates));
        const engine::Vec2 dir(std::cos(a), std::sin(a));
        float score = 0.0f;
        float weights = 0.0f;
        for (std::size_t i = 0; i < game.activeSpheres.size(); ++i) {
            const float d = remaining_[i];
            // Negative also marks an entry with no ball or node, so the dereference below depends
            // on this skip.
            if (d < 0.0f) continue;
            const engine::Node* node = game.activeSpheres[i]->GetNode();
            // The deeper a ball, the more its way counts, so that none is left behind for long.
            const float share = d / deepest;
            // With the deepest ball at 4, that one weighs 1.2, a ball at 2 weighs 0.45 and one at
            // the exit still 0.2.
            const float w = 0.2f + share * share;
            score += w * field_.Progress(engine::Vec2(node->LocalPosition()), dir, rollLength);
            weights += w;
        }
        // Dividing by the weights makes the score independent of the ball count. The small bonus
        // for the last direction, at most 0.05, keeps the choice from flickering between near
        // equals.
        score = score / std::max(weights, 1e-6f) + 0.05f * glm::dot(dir, lastDesired_);
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    lastDesired_ = best;
    return best;
}

// Returns the signed turn of the maze for this frame, limited by turnDegreesPerSecond: at 500 and
// 1/60 s, about 8.3 degrees.
float AutoPlayer::SteerDegrees(engine::Node& maze, float dt) {
    GameManager& game = *GameManager::Instance();

    // Remaining distance of every ball still rolling in this maze.
    remaining_.resize(game.activeSpheres.size());
    for (std::size_t i = 0; i < game.activeSpheres.size(); ++i) {
        const Sphere* ball = game.activeSpheres[i].Get();
        const engine::Node* node = ball ? ball->GetNode() : nullptr;
        // The ball must hang directly under this maze, because its local position is looked up in
        // a field built in this maze's coordinates.
        const bool inPlay = node && !ball->isAnimating && node->Parent() == &maze && node->ActiveInHierarchy();
        remaining_[i] = inPlay ? field_.Distance(engine::Vec2(node->LocalPosition())) : -1.0f;
    }
    // Everyone together while that gets balls out; the leader alone when the group stalls.
    float total = 0.0f;
    float deepest = 0.0f;
    for (const float d : remaining_) {
        if (d < 0.0f) continue;
        total += d;
        deepest = std::max(deepest, d);
    }
    // The best moves only by whole steps, so slow progress adds up: from 12.0, a total of 11.6
    // keeps the clock running and 11.4 resets it. With no distance left to cover, the group cannot
    // stall.
    if (total < groupBest_ - groupProgress || deepest <= 0.0f) {
        groupBest_ = total;
        groupStuck_ = 0.0f;
    } else {
        groupStuck_ += dt;
    }
    // groupStuck_ keeps growing during a solo, so it is cleared at the end; otherwise the next
    // frame could start another solo at once.
    if (soloClock_ > 0.0f) {
        soloClock_ -= dt;
        if (soloClock_ <= 0.0f) {
            groupBest_ = total;
            groupStuck_ = 0.0f;
        }
    } else if (groupStuck_ > groupPatience) {
        soloClock_ = soloSeconds;
        leader_ = -1;
    }
    if (soloClock_ <= 0.0f && deepest > 0.0f) {
        const engine::Vec2 desired = GroupDirection(deepest);
        const engine::Vec2 gravity = TiltSteering::LocalGravity(maze.WorldRotation());
        return TiltSteering::TurnToward(gravity, desired, turnDegreesPerSecond * dt);
    }

    const int previous = leader_;
    leaderClock_ += dt;
    // Holding the leader stops the choice from jumping between balls at similar distances. A
    // leader that leaves play is replaced at once.
    const bool held = previous >= 0 && previous < static_cast<int>(remaining_.size()) &&
                      remaining_[static_cast<std::size_t>(previous)] >= 0.0f && leaderClock_ < leaderHoldSeconds;
    if (!held) leader_ = TiltSteering::ChooseLeader(remaining_, leader_, leaderMargin);
    if (leader_ != previous) leaderClock_ = 0.0f;
    if (leader_ < 0) return 0.0f;  // every ball is on its way to the next maze
    const float distance = remaining_[static_cast<std::size_t>(leader_)];
    // A new leader sets its own mark, since the old leader's distance says nothing about it.
    if (leader_ != previous || distance < leaderBest_ - progressStep) {
        leaderBest_ = distance;
        stuckClock_ = 0.0f;
    } else {
        stuckClock_ += dt;
    }

    // Tested before spinAfter, because stuckClock_ still grows during a burst and would otherwise
    // restart it every frame.
    if (spinClock_ > 0.0f) {
        spinClock_ -= dt;
        if (spinClock_ <= 0.0f) {
            // Steering gets its full patience again after the burst, before it wiggles or spins.
            stuckClock_ = 0.0f;
            leaderBest_ = distance;
        }
        return SpinDegrees(dt);
    }
    if (stuckClock_ > spinAfter) {
        spinClock_ = spinBurst;
        return SpinDegrees(dt);
    }

    const engine::Node* ballNode = game.activeSpheres[static_cast<std::size_t>(leader_)]->GetNode();
    engine::Vec2 desired = field_.Direction(engine::Vec2(ballNode->LocalPosition()), lookAhead);
    if (stuckClock_ > wiggleAfter) {
        // A swing to both sides of the way, wider the longer the ball stays put.
        wiggleClock_ += dt;
        // At the defaults, 4 s without progress swing 65 degrees to each side, and the limit of
        // 110 is reached at 7 s. One full swing takes 1.25 s.
        const float amplitude = std::min(35.0f + 15.0f * (stuckClock_ - wiggleAfter), 110.0f);
        desired = TiltSteering::Rotate(desired, amplitude * std::sin(wiggleClock_ * 2.0f * 3.14159265f * 0.8f));
    }
    // Gravity is brought into the maze's own frame, where `desired` already is, so the two can be
    // compared.
    const engine::Vec2 gravity = TiltSteering::LocalGravity(maze.WorldRotation());
    return TiltSteering::TurnToward(gravity, desired, turnDegreesPerSecond * dt);
}

}  // namespace autoplay
