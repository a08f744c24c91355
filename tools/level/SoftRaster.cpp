/*
 * Paints shapes into a tightly packed image of four bytes per pixel, row by row from the top. Both
 * fill methods work alike: they clamp the shape's bounding box to the image, test the centre of
 * each pixel in it and hand the hits to Put. A later shape replaces what lies beneath it, so the
 * caller's drawing order decides what stays visible.
 */
#include "tools/level/SoftRaster.h"

#include <algorithm>
#include <cmath>

namespace Quarrytone::Tumblewick {

using engine::Vec2;

// Negative sizes become 0 and give an empty image, on which the fills and Pixel still work.
SoftRaster::SoftRaster(int width, int height, Rgba8 background) {
    image_.width = std::max(width, 0);
    image_.height = std::max(height, 0);
    image_.pixels.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4);
    for (int y = 0; y < image_.height; ++y) {
        for (int x = 0; x < image_.width; ++x) Put(x, y, background);
    }
}

// Does no range check, so callers must clamp x and y first. In an image 10 wide, pixel (3, 2)
// starts at byte (2 * 10 + 3) * 4 = 92.
void SoftRaster::Put(int x, int y, Rgba8 colour) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)) * 4;
    image_.pixels[at] = colour.r;
    image_.pixels[at + 1] = colour.g;
    image_.pixels[at + 2] = colour.b;
    image_.pixels[at + 3] = colour.a;
}

Rgba8 SoftRaster::Pixel(int x, int y) const {
    // Outside the image the answer is the default Rgba8, which is opaque black.
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return {};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)) * 4;
    return {image_.pixels[at], image_.pixels[at + 1], image_.pixels[at + 2], image_.pixels[at + 3]};
}

void SoftRaster::FillConvex(const std::vector<Vec2>& points, Rgba8 colour) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // A shape wholly off the image leaves the first bound above the last, so the loops don't run.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            bool positive = false, negative = false;
            for (std::size_t e = 0; e < points.size(); ++e) {
                const Vec2 a = points[e], b = points[(e + 1) % points.size()];
                // The sign tells on which side of the edge the centre lies. For the square (0,0),
                // (4,0), (4,4), (0,4), the centre (0.5, 0.5) gives 2, 14, 14, 2 and is inside;
                // (4.5, 0.5) gives -2 on the second edge and is out.
                const float side = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                positive = positive || side > 0.0f;
                negative = negative || side < 0.0f;
            }
            // Only mixed signs mean outside, which is why either winding works and a zero, on an
            // edge, counts as inside. A concave outline would lose parts of its interior.
            if (!(positive && negative)) Put(x, y, colour);
        }
    }
}

void SoftRaster::FillDisc(Vec2 centre, float radius, Rgba8 colour) {
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius)));
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(centre.x + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius)));
    const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(centre.y + radius)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (glm::length(c - centre) <= radius) Put(x, y, colour);
        }
    }
}

}  // namespace Quarrytone::Tumblewick
