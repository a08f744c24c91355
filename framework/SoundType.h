#pragma once
// Which on/off switch of the SoundManager governs a sound.

#include <cstdint>

namespace Quarrytone {

enum class SoundType : std::int32_t { SoundEffect = 0, Music = 1 };

}  // namespace Quarrytone
