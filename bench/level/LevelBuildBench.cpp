// Building the walls of a large level against creating the same number of convex hull collision
// objects straight in Bullet, side by side in one run.
//
// Run: build/<dir>/bench/level/level_bench
// "BuildLevel/withPhysics:1" times LevelBuilder::CreateLevelObjects for a three-maze level of about
// 800 pieces each (every piece a node with its mesh, renderer and convex mesh collider) plus the
// one physics step that puts the colliders into Bullet; "withPhysics:0" is the same build without
// a physics world (nodes, meshes and components alone). "DirectBullet" makes one btConvexHullShape
// of the same eight corners and one static btCollisionObject per piece and adds them to a collision
// world. The run ends with the ratio of the first to the last (target: at most 2) and the build
// time (target: under 30 ms).

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"

namespace {

using Quarrytone::Tumblewick::LevelBuilder;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::LevelInfo;
using Quarrytone::Tumblewick::WallCorners;

// Circle: 4 rings x 19 sections x 10 + 3 x 19 radial = 817 pieces.
// Square: n = 20, 2 x 20 x 21 = 840 walls less 24 inside the 4 x 4 room = 816 pieces.
// Triangle: T = 23, 3 x 276 = 828 walls less 3 inside the inner triangle = 825 pieces.
const char* kLargeLevel[] = {
    R"({"levelType": 0, "numInnerRings": 2, "numStraightWalls": 19})",
    R"({"levelType": 1, "gridMiddleSize": 4, "gridOuterSize": 8})",
    R"({"levelType": 2, "innerTriangleSize": 2, "numOuterTriangles": 7})",
};

engine::EngineSettings BenchSettings() {
    engine::EngineSettings s;
    s.randomSeed = 1;
    s.fixedDeltaTime = 1.0f / 120.0f;
    s.dataFolder = (std::filesystem::temp_directory_path() / "tumblewick-bench").string();
    return s;
}

LevelInfo LargeLevel() {
    LevelInfo info;
    for (const char* text : kLargeLevel) info.levelFiles.push_back(LevelFile::FromText("bench-level.json", text));
    info.Prepare(1);
    return info;
}

// The corners of every piece the large level builds, read back from one build.
std::vector<WallCorners> LargeLevelCorners() {
    engine::Engine engine(BenchSettings());
    LevelBuilder builder(engine.GetScene());
    LevelInfo level = LargeLevel();
    const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 1920});
    std::vector<WallCorners> out;
    std::vector<engine::Node*> stack{built.levelContainer.Get()};
    while (!stack.empty()) {
        engine::Node* node = stack.back();
        stack.pop_back();
        for (engine::Node* child : node->Children()) stack.push_back(child);
        if (node->Name() != "wall-piece") continue;
        const auto& v = node->GetComponent<engine::MeshFilter>()->mesh->Vertices();
        // face 1 holds c1..c4, face 6 (vertices 20..23) c6, c5, c8, c7
        out.push_back({v[0], v[1], v[2], v[3], v[21], v[20], v[23], v[22]});
    }
    return out;
}

std::map<std::string, double>& MeanTimes() {
    static std::map<std::string, double> times;  // nanoseconds per iteration, by benchmark name
    return times;
}

// withPhysics 0 leaves the physics world out: the nodes, meshes and components alone.
void BM_BuildLevel(benchmark::State& state) {
    engine::Engine engine(BenchSettings());
    if (state.range(0) != 0) engine::PhysicsWorld::Install(engine);
    LevelBuilder builder(engine.GetScene());
    builder.wallMaterial = engine::Material::MakeLit({0.6f, 0.6f, 0.7f});
    LevelInfo level = LargeLevel();
    std::size_t pieces = 0;
    for (auto _ : state) {
        const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 1920});
        engine.RunFrame(1.0f / 120.0f);  // one physics step: the colliders enter Bullet
        state.PauseTiming();
        pieces = engine.GetScene().NodeCount();
        built.levelContainer->Destroy();
        engine.RunFrame(0.0f);
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(pieces);
}

// Clearing the same level (the level container destroyed at the end of a frame, its colliders
// leaving the physics world), as the game does right before building the next level.
void BM_ClearLevel(benchmark::State& state) {
    engine::Engine engine(BenchSettings());
    engine::PhysicsWorld::Install(engine);
    LevelBuilder builder(engine.GetScene());
    builder.wallMaterial = engine::Material::MakeLit({0.6f, 0.6f, 0.7f});
    LevelInfo level = LargeLevel();
    for (auto _ : state) {
        state.PauseTiming();
        const LevelBuilder::Result built = builder.CreateLevelObjects(level, 0, {1080, 1920});
        engine.RunFrame(1.0f / 120.0f);
        state.ResumeTiming();
        built.levelContainer->Destroy();
        engine.RunFrame(1.0f / 120.0f);
    }
}

void BM_DirectBullet(benchmark::State& state) {
    const std::vector<WallCorners> corners = LargeLevelCorners();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btConvexHullShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    shapes.reserve(corners.size());
    objects.reserve(corners.size());
    for (auto _ : state) {
        for (const WallCorners& c : corners) {
            auto shape = std::make_unique<btConvexHullShape>();
            for (const engine::Vec3& p : c) shape->addPoint(btVector3(p.x, p.y, p.z), false);
            shape->recalcLocalAabb();
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            // static geometry: meets moving objects only, as a game sets it up
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        state.PauseTiming();
        for (auto& object : objects) world.removeCollisionObject(object.get());
        objects.clear();
        shapes.clear();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(corners.size());
}

BENCHMARK(BM_BuildLevel)->Name("BuildLevel/3x800")->ArgName("withPhysics")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ClearLevel)->Name("ClearLevel/3x800")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DirectBullet)->Name("DirectBullet/3x800")->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Console output plus the mean time of each benchmark, for the closing comparison.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations == 0) continue;
            MeanTimes()[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& times = MeanTimes();
    const auto ours = times.find("BuildLevel/3x800/withPhysics:1/min_time:1.000");
    const auto direct = times.find("DirectBullet/3x800/min_time:1.000");
    if (ours != times.end() && direct != times.end() && direct->second > 0.0) {
        std::printf("build / direct Bullet: %.2f (target at most 2); build %.2f ms (target under 30 ms)\n",
                    ours->second / direct->second, ours->second);
    }
    return 0;
}
