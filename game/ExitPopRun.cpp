/*
 * Counts quick exits upward; the first gives 0, as last_ starts at minus infinity.
 */
#include "game/ExitPopRun.h"

namespace Quarrytone::Tumblewick {

int ExitPopRun::Next(double now) {
    step_ = now - last_ <= kRunGapSeconds ? step_ + 1 : 0;
    last_ = now;
    return step_;
}

}  // namespace Quarrytone::Tumblewick
