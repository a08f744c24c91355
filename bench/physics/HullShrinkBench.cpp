// Shrinking one wall piece's collider points by the hull margin: the exact plane offset used for
// box-like hulls against Bullet's general hull computation, on the 24 vertices of a ring piece.
//
// Run: build/<dir>/bench/physics/hull_bench

#include <benchmark/benchmark.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <vector>

#include "platform/physics/HullShrink.h"

namespace {

using engine::Vec3;

// The 24 vertices (eight corners, each on three faces) of one piece of a ring at radius 3.
std::vector<Vec3> RingPieceVertices() {
    const float a0 = 0.3f, a1 = 0.35f, r = 3.0f, r2 = 3.5f, h = 0.35f;
    std::vector<Vec3> c;
    for (float z : {-h, h}) {
        c.push_back({r2 * std::cos(a1), r2 * std::sin(a1), z});
        c.push_back({r2 * std::cos(a0), r2 * std::sin(a0), z});
        c.push_back({r * std::cos(a0), r * std::sin(a0), z});
        c.push_back({r * std::cos(a1), r * std::sin(a1), z});
    }
    std::vector<Vec3> v;
    for (int copy = 0; copy < 3; ++copy) v.insert(v.end(), c.begin(), c.end());
    return v;
}

void BM_ShrinkSimpleHull(benchmark::State& state) {
    const std::vector<Vec3> v = RingPieceVertices();
    engine::ShrunkHull out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ShrinkSimpleHull(v, 0.01f, 0.25f, out));
        benchmark::DoNotOptimize(out.corners.data());
    }
}

void BM_ConvexHullComputer(benchmark::State& state) {
    const std::vector<Vec3> v = RingPieceVertices();
    for (auto _ : state) {
        btConvexHullComputer hull;
        benchmark::DoNotOptimize(hull.compute(&v[0].x, sizeof(Vec3), static_cast<int>(v.size()), 0.01f, 0.25f));
        benchmark::DoNotOptimize(hull.vertices.size());
    }
}

}  // namespace

BENCHMARK(BM_ShrinkSimpleHull);
BENCHMARK(BM_ConvexHullComputer);

BENCHMARK_MAIN();
