#pragma once
// What the last frame drew, counted by the render back end (real or null).

#include <cstdint>

namespace engine {

struct RenderStats {
    int drawCalls = 0;        // every draw submitted, including the sky
    std::int64_t triangles = 0;  // triangles drawn (instanced: per instance)
    int batches = 0;          // merged static batches drawn
    int instancedDraws = 0;   // instanced draws
    int instances = 0;        // instances over all instanced draws
    int sphereImpostors = 0;  // spheres drawn as impostors (also counted as instances)
    int batchRebuilds = 0;    // batches rebuilt this frame (a member mesh or membership changed)
    int shadowDraws = 0;      // shadow draws (also counted in drawCalls)
    int blobShadows = 0;      // round shadows drawn
};

}  // namespace engine
