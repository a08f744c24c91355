#pragma once
// What the UI system did in its last frame.

#include <cstdint>

namespace engine {

struct UIStats {
    int elements = 0;            // visible elements laid out
    int quads = 0;               // quads built (elements that show something)
    int drawCalls = 0;           // batches: runs of quads sharing a texture (drawn or counted headless)
    int textures = 0;            // distinct textures used (atlas pages and image textures)
    int textRasterisations = 0;  // labels rasterised this frame
    std::uint64_t totalTextRasterisations = 0;
    int atlasPages = 0;         // pages of the UI atlas (they stay once made)
    int cachedLabels = 0;       // labels whose raster is kept
};

}  // namespace engine
