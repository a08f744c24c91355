#pragma once
// One built level object of the stack.

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Quarrytone::Tumblewick {

struct LevelObjects {
    // "level-object-container": holds the level object in the stack, scaled to the screen and
    // never turned; the exit triggers hang under it.
    engine::Ref<engine::Node> levelContainer;
    // "main-level-obj", child of levelContainer: the maze the player turns; walls and balls hang
    // under it.
    engine::Ref<engine::Node> mainLevelObject;
};

}  // namespace Quarrytone::Tumblewick
