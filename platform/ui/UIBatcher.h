#pragma once
// Turns the laid-out elements of a frame into screen-space quads and batches: consecutive quads
// sharing a texture form one draw. Labels and plain images draw from the UI atlas (plain images
// sample its white block), so they only break a batch at an image with its own texture.
// Images are rounded rectangles: each vertex carries its offset from the rectangle's centre and
// the half size in pixels, and the fragment shader cuts the corners with a signed distance.
// Elements whose final alpha is 0 make no quad (and their text is not rasterised).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UIElement.h"

namespace engine {

class Texture;
class UIAtlas;
class UITextCache;

struct UIVertex {
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 uv;        // v from the top of the texture
    Vec4 color;     // straight alpha
    Vec2 local;     // pixels from the rectangle's centre (rounded-corner shape)
    Vec2 halfSize;  // pixels
    float radius;   // corner radius in pixels; negative: no shape test (text, textures)
};

struct UIBatch {
    int atlasPage = -1;               // >= 0: that atlas page
    std::shared_ptr<Texture> texture;  // otherwise this image texture
    int firstIndex = 0;
    int indexCount = 0;
};

class UIBatcher {
public:
    // Builds the frame. Text is resolved (and rasterised when it changed) first, so a repack of
    // the atlas cannot move rasters that quads already point at.
    void Build(const std::vector<UIElement>& elements, UITextCache& text, const UIAtlas& atlas);

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    // Six indices per quad (two clockwise-agnostic triangles; the UI pass does not cull).
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<UIBatch>& Batches() const { return batches_; }
    int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }
    // Distinct textures of the frame.
    int TextureCount() const;

    // Pixel size at which a label is rasterised: its font size in screen pixels, times rasterScale.
    static int TextPixelSize(float fontSize, float scaleFactor, float rasterScale = 1.0f);
    // How many times its layout size a label is rasterised: 1 unless its own scale and its
    // parents' enlarge it on the screen, then that scale rounded up to the next eighth, so a
    // label growing or shrinking under a tween is drawn from a raster at least as large as it
    // (never scaled up, never blocky) and rasterised a few times, not in every frame.
    static float TextRasterScale(const UIElement& element);
    // Outline width in pixels of a label rasterised at that scale (0 without an outline; at least
    // 1 pixel with one).
    static int TextOutlinePixels(float outlineWidth, float scaleFactor, float rasterScale);

private:
    void AddQuad(const std::array<Vec2, 4>& corners, const Vec4& uv, const Vec4& color, Vec2 halfSize, float radius,
                 int atlasPage, const std::shared_ptr<Texture>& texture);

    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UIBatch> batches_;
    std::vector<const void*> resolved_;  // text entries per element (nullptr: none)
};

}  // namespace engine
