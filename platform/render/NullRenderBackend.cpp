/*
 * Adds up in stats_ what a frame's draws would cost, making no GL call. BeginFrame zeroes the
 * tally, so it has to come before the frame's draws, which then add to it in any order. Geometry
 * without indices and empty instance lists add nothing, not even a draw call.
 */
#include "platform/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::BeginFrame(const FrameSetup& frame) {
    frame_ = frame;
    // sky_ keeps the previous frame's values here, so only this flag tells whether they belong to
    // the current frame.
    skyDrawn_ = false;
    stats_ = {};
}

void NullRenderBackend::DrawSky(const SkyParams& sky) {
    sky_ = sky;
    skyDrawn_ = true;
    stats_.drawCalls += 1;
    stats_.triangles += 1;
}

void NullRenderBackend::DrawGeometry(const Geometry& geometry, const Mat4&, const SurfaceParams&) {
    if (geometry.indices.empty()) return;
    stats_.drawCalls += 1;
    stats_.triangles += static_cast<std::int64_t>(geometry.TriangleCount());
}

void NullRenderBackend::DrawInstanced(const Geometry& geometry, const std::vector<InstanceData>& instances,
                                      const SurfaceParams&) {
    if (geometry.indices.empty() || instances.empty()) return;
    stats_.drawCalls += 1;
    stats_.instancedDraws += 1;
    stats_.instances += static_cast<int>(instances.size());
    // A 12-triangle mesh with 50 instances adds 600 triangles but one draw call.
    stats_.triangles += static_cast<std::int64_t>(geometry.TriangleCount() * instances.size());
}

void NullRenderBackend::DrawSphereImpostors(const std::vector<SphereInstance>& spheres, const SurfaceParams&) {
    if (spheres.empty()) return;
    stats_.drawCalls += 1;
    stats_.instancedDraws += 1;
    stats_.instances += static_cast<int>(spheres.size());
    // Spheres count in instances as well, so the two totals overlap.
    stats_.sphereImpostors += static_cast<int>(spheres.size());
    stats_.triangles += 2 * static_cast<std::int64_t>(spheres.size());
}

void NullRenderBackend::DrawShadow(const Geometry& geometry, const Mat4&, const Mat4&, float) {
    if (geometry.indices.empty()) return;
    stats_.drawCalls += 1;
    stats_.shadowDraws += 1;
    stats_.triangles += static_cast<std::int64_t>(geometry.TriangleCount());
}

void NullRenderBackend::DrawBlobShadows(const std::vector<InstanceData>& blobs) {
    if (blobs.empty()) return;
    stats_.drawCalls += 1;
    stats_.shadowDraws += 1;
    // Blobs stay out of instances and instancedDraws; 30 of them make one shadow draw and 60
    // triangles.
    stats_.blobShadows += static_cast<int>(blobs.size());
    stats_.triangles += 2 * static_cast<std::int64_t>(blobs.size());
}

}  // namespace engine
