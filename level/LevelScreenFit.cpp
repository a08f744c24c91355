/*
 * Rescales the listed nodes when the screen's width or height differs from the last fitted size,
 * which FitTo records so that Update leaves the nodes alone in between.
 */
#include "level/LevelScreenFit.h"

#include "level/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace Quarrytone::Tumblewick {

void LevelScreenFit::FitTo(const engine::ScreenSize& screen) {
    fittedTo = screen;
    const float f = LevelBuilder::AspectScale(screen, designAspectRatio);
    for (const auto& container : containers) {
        if (engine::Node* node = container.Get()) node->SetLocalScale(engine::Vec3(f));
    }
    for (const auto& trigger : triggers) {
        // The inverse cancels the container's scale: f = 0.8 gives 1.25 here, and 0.8 x 1.25 = 1.
        if (engine::Node* node = trigger.Get()) node->SetLocalScale(engine::Vec3(1.0f / f));
    }
}

void LevelScreenFit::Update() {
    const engine::ScreenSize& screen = GetEngine().Screen();
    if (screen.width == fittedTo.width && screen.height == fittedTo.height) return;
    FitTo(screen);
}

}  // namespace Quarrytone::Tumblewick
