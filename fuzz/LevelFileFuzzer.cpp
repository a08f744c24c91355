// Fuzz target: a level file's text is parsed into a LevelData, its tables are checked against the
// sizes its counts call for, and the stack is built headless (null renderer, real physics) and
// torn down again. One engine lives for the whole run, as in the game.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "level/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"

namespace {

using Quarrytone::Tumblewick::LevelBuilder;
using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::LevelInfo;

void Require(bool condition) {
    if (!condition) std::abort();
}

// A table present must have exactly `outer` lists of `entries` entries (counts below 1 give none).
void RequireShape(const std::optional<LevelData::Table>& table, long long outer, long long entries) {
    if (!table) return;
    Require(table->size() == static_cast<std::size_t>(outer < 1 ? 0 : outer));
    for (const auto& list : *table) Require(list.size() == static_cast<std::size_t>(entries < 1 ? 0 : entries));
}

void CheckShapes(LevelData& data) {
    switch (data.LevelType()) {
        case LevelData::Type::Circle: {
            const long long rings = static_cast<long long>(data.NumInnerRings()) + 2;
            RequireShape(data.RemovedCircleWalls(), rings, data.NumStraightWalls());
            RequireShape(data.RemovedStraightWalls(), rings - 1, data.NumStraightWalls());
            Require(data.RemovedCircleWalls().has_value() == data.RemovedStraightWalls().has_value());
            break;
        }
        case LevelData::Type::Square: {
            const long long m = static_cast<long long>(data.GridMiddleSize()) + 2LL * data.GridOuterSize() + 1;
            RequireShape(data.RemovedVerticalWalls(), m, m);
            RequireShape(data.RemovedHorizontalWalls(), m, m);
            break;
        }
        case LevelData::Type::Triangle: {
            const long long t = static_cast<long long>(data.InnerTriangleSize()) + 3LL * data.NumOuterTriangles();
            RequireShape(data.RemovedLeftWalls(), t, t);
            RequireShape(data.RemovedRightWalls(), t, t);
            RequireShape(data.RemovedBottomWalls(), t, t);
            break;
        }
        default:
            // An unknown kind is loaded without any table.
            Require(!data.RemovedCircleWalls() && !data.RemovedVerticalWalls() && !data.RemovedLeftWalls());
            break;
    }
}

struct World {
    engine::Engine engine{engine::EngineSettings{.randomSeed = 1, .dataFolder = "/tmp/tumblewick-fuzz-data",
                                                 .screen = {1080, 1920}}};
    std::shared_ptr<engine::Material> material = engine::Material::MakeLit({0.5f, 0.5f, 0.5f});
    World() { engine::PhysicsWorld::Install(engine); }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    World& world = TheWorld();

    // The same file twice in one level: the second LevelData parses it again on its own.
    LevelInfo level;
    level.levelFiles.push_back(LevelFile::FromText("fuzz/level.json", text));
    level.levelFiles.push_back(LevelFile::FromText("fuzz/level.json", text));
    level.Prepare(1);
    LevelData& first = level.LevelDatas[0];
    first.Load();
    Require(first.IsLoaded() != first.LoadFailed());
    if (first.IsLoaded()) CheckShapes(first);

    LevelBuilder builder(world.engine.GetScene());
    builder.wallMaterial = world.material;
    LevelBuilder::Result built = builder.CreateLevelObjects(level, 1, world.engine.Screen());
    Require(built.levelObjects.size() == 2);
    world.engine.RunFrame(1.0f / 60.0f);
    built.levelContainer->Destroy();
    world.engine.RunFrame(1.0f / 60.0f);
    Require(!built.levelContainer);
    return 0;
}
