// The benchmark scenes of one side (SIDE: base or head), behind plain functions whose names carry
// the side, so the two sides' engines never meet.

#include <cstddef>
#include <cstdint>

#include "bench/physics/TurningMaze.h"
#include "bench/render/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

#define TW_JOIN2(a, b) a##_##b
#define TW_JOIN(a, b) TW_JOIN2(a, b)
#define TW_SIDE(name) TW_JOIN(SIDE, name)

using benchscene::LevelScene;
using benchscene::TurningMaze;

extern "C" {

void* TW_SIDE(MakeMaze)() {
    engine::Log::SetConsoleEnabled(false);
    return new TurningMaze();
}
void TW_SIDE(StepMaze)(void* scene) { static_cast<TurningMaze*>(scene)->Step(); }
void TW_SIDE(RebuildMaze)(void* scene) { static_cast<TurningMaze*>(scene)->Rebuild(); }
void TW_SIDE(FreeMaze)(void* scene) { delete static_cast<TurningMaze*>(scene); }

// A fingerprint of the balls' positions: the same on both sides when they compute the same.
std::uint64_t TW_SIDE(BallFingerprint)(void* scene) {
    std::uint64_t h = 1469598103934665603ull;
    for (const engine::Node* n : static_cast<TurningMaze*>(scene)->Maze().Children()) {
        if (n->Name() != "ball") continue;
        const engine::Vec3 p = n->WorldPosition();
        const auto* bytes = reinterpret_cast<const unsigned char*>(&p);
        for (std::size_t i = 0; i < sizeof p; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    }
    return h;
}

void* TW_SIDE(MakeLevel)() {
    engine::Log::SetConsoleEnabled(false);
    return new LevelScene();
}
void TW_SIDE(SteadyFrame)(void* scene) { static_cast<LevelScene*>(scene)->SteadyFrame(); }
void TW_SIDE(FrameWithRebuild)(void* scene) { static_cast<LevelScene*>(scene)->FrameWithRebuild(); }
void TW_SIDE(FreeLevel)(void* scene) { delete static_cast<LevelScene*>(scene); }

}  // extern "C"
