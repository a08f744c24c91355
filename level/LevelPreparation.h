#pragma once
// A level's stack built ahead of its start, switched off, a part of a level object per Step: its
// nodes, its collider shapes (PhysicsWorld::Prepare), its merged wall batches
// (RenderSystem::Prepare). Starting the level then only switches the stack on, so the frame that starts it
// builds none of it. The game prepares the next level while the level-complete popup shows: the
// level is known from then on and the game stands still behind the popup.
//
// The stack is the one LevelBuilder::CreateLevelObjects makes for the same level, level object and
// screen; it is never seen, never collides and is never drawn before Take. A preparation that is
// not taken is thrown away with Discard.

#include <memory>

#include "level/LevelBuilder.h"
#include "platform/core/InputState.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
}

namespace Quarrytone::Tumblewick {

class LevelPreparation {
public:
    // `builder` is configured as for CreateLevelObjects; `levelInfo` outlives the preparation.
    LevelPreparation(engine::Engine& engine, std::unique_ptr<LevelBuilder> builder, LevelInfo& levelInfo,
                     int activeObjectIndex, const engine::ScreenSize& screen);

    // The next part of the work: a level object's nodes (the first call begins the stack with the
    // first one), then its collider shapes, then its batches. False once everything is done.
    bool Step();
    bool Done() const { return done_; }
    // True when this is the stack CreateLevelObjects would build for these.
    bool IsFor(const LevelInfo* levelInfo, int activeObjectIndex, const engine::ScreenSize& screen) const;
    // Builds what is left, switches the stack on and hands it over, with the builder's offset of
    // the last level object built.
    LevelBuilder::Result Take(engine::Vec3& activeLevelOffset);
    // Destroys the stack (at the end of the frame).
    void Discard();

private:
    engine::Engine& engine_;
    std::unique_ptr<LevelBuilder> builder_;
    LevelInfo& levelInfo_;
    int activeObjectIndex_;
    engine::ScreenSize screen_;
    enum class Phase { Build, Shapes, Batches };
    Phase next_ = Phase::Build;
    engine::Ref<engine::Node> container_;  // the level object built last
    bool begun_ = false;
    bool done_ = false;
};

}  // namespace Quarrytone::Tumblewick
