#pragma once
// A tiny software rasteriser over an RGBA8 image: solid convex polygons and discs, sampled at
// pixel centres, no blending. Coordinates are in pixels, x right and y down from the top-left.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ImageFile.h"

namespace Quarrytone::Tumblewick {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class SoftRaster {
public:
    SoftRaster(int width, int height, Rgba8 background);

    // Fills a convex polygon given in either winding; pixels whose centre lies inside or on an edge.
    void FillConvex(const std::vector<engine::Vec2>& points, Rgba8 colour);
    void FillDisc(engine::Vec2 centre, float radius, Rgba8 colour);

    Rgba8 Pixel(int x, int y) const;
    const engine::ImageRgba& Image() const { return image_; }

private:
    void Put(int x, int y, Rgba8 colour);

    engine::ImageRgba image_;
};

}  // namespace Quarrytone::Tumblewick
