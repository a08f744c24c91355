/*
 * Drives the builder's step-by-step build as a small state machine: Step does one phase for the
 * current level object and sets the phase for the next call. container_ carries the node from the
 * Build phase to the two phases after it. Take runs the same machine to its end, so it works from
 * any point, even before the first Step.
 */
#include "level/LevelPreparation.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"

namespace Quarrytone::Tumblewick {

LevelPreparation::LevelPreparation(engine::Engine& engine, std::unique_ptr<LevelBuilder> builder, LevelInfo& levelInfo,
                                   int activeObjectIndex, const engine::ScreenSize& screen)
    : engine_(engine), builder_(std::move(builder)), levelInfo_(levelInfo), activeObjectIndex_(activeObjectIndex),
      screen_(screen) {}

// Each call does one third of a level object's work, so that no frame of the wait takes much:
// its nodes, then its collider shapes, then its merged batches.
bool LevelPreparation::Step() {
    if (done_) return false;
    switch (next_) {
        case Phase::Build: {
            if (!begun_) {
                // begun_ limits this to the first call; the last argument keeps the root switched
                // off until Take.
                builder_->BeginStack(levelInfo_, activeObjectIndex_, screen_, true);
                begun_ = true;
            }
            container_ = builder_->BuildNextLevelObject();
            // With two level objects, calls one to six return true and the seventh gets nullptr
            // here and returns false.
            if (!container_) {
                // Last, what hangs under the root itself (the receptacle); the level objects are done.
                done_ = true;
                engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine_);
                if (physics && builder_->StackRoot()) physics->Prepare(*builder_->StackRoot());
                return false;
            }
            next_ = Phase::Shapes;
            break;
        }
        case Phase::Shapes:
            // Without physics or the node the phase does nothing, but the sequence still moves on.
            if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine_); physics && container_.Get()) {
                physics->Prepare(*container_.Get());
            }
            next_ = Phase::Batches;
            break;
        case Phase::Batches:
            if (engine::RenderSystem* render = engine::RenderSystem::Of(engine_); render && container_.Get()) {
                render->Prepare(*container_.Get());
            }
            next_ = Phase::Build;
            break;
    }
    return true;
}

// Levels are compared by address, so an equal copy does not match.
bool LevelPreparation::IsFor(const LevelInfo* levelInfo, int activeObjectIndex, const engine::ScreenSize& screen) const {
    return levelInfo == &levelInfo_ && activeObjectIndex == activeObjectIndex_ && screen.width == screen_.width &&
           screen.height == screen_.height;
}

LevelBuilder::Result LevelPreparation::Take(engine::Vec3& activeLevelOffset) {
    while (Step()) {
    }
    LevelBuilder::Result result = builder_->TakeResult();
    // Read after the loop, because each level object built sets the offset anew.
    activeLevelOffset = builder_->activeLevelOffset;
    if (engine::Node* root = result.levelContainer.Get()) root->SetActive(true);
    return result;
}

void LevelPreparation::Discard() {
    if (!begun_) return;
    LevelBuilder::Result result = builder_->TakeResult();
    if (engine::Node* root = result.levelContainer.Get()) root->Destroy();
    // Stops a later Step from building on after the stack was given up.
    done_ = true;
}

}  // namespace Quarrytone::Tumblewick
