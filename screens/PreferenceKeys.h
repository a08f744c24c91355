#pragma once
// Keys of the key-value preference store (integers, kept across runs).

namespace Quarrytone::Tumblewick {

// The number (from 1) of the last completed level: written when the level-complete popup shows,
// read by the menu to show the next level; absent on a first run.
inline constexpr const char* kLevelNumPreference = "_levelNum";

}  // namespace Quarrytone::Tumblewick
