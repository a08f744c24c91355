#pragma once
// How an object pool switches a copy between idle and in use.

#include <cstdint>

namespace Quarrytone {

enum class PoolBehaviour : std::int32_t {
    // Idle copies are switched off; copies in use are switched on.
    Node = 0,
    // Copies stay switched on; an idle copy's alpha group has alpha 0, is not interactable and lets
    // pointer rays through; a copy in use has alpha 1, is interactable and blocks pointer rays.
    AlphaGroup = 1,
};

}  // namespace Quarrytone
