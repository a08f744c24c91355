#pragma once
// The sounds of the content configuration (sounds.json, read into GameConfig) as the SoundManager
// of a scene plays them; both scenes configure theirs here. Clips come through the engine's audio
// system, which keeps them across scene loads.

namespace Quarrytone {
class SoundManager;
}

namespace Quarrytone::Tumblewick {
class GameConfig;
}

namespace app {

// Adds one SoundInfo per configured sound; a missing clip is logged and plays nothing.
void ConfigureSounds(Quarrytone::SoundManager& sounds, const Quarrytone::Tumblewick::GameConfig& config);

}  // namespace app
