/*
 * Turns the ordered list of UI elements into one vertex and index list, cut into batches that each
 * use a single atlas page or texture. Build first resolves the labels, which may place them in the
 * atlas, and then makes the quads: an element's rectangle goes through ToScreen to pixel corners,
 * and AddQuad appends them and extends or starts a batch. Element order is draw order, and each
 * Build starts from empty lists.
 */
#include "platform/ui/UIBatcher.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UITextCache.h"

namespace engine {

namespace {

// An overlay canvas only scales canvas units to pixels; one with a camera goes from canvas to
// world, on the plane z = 0, and then through the camera, dropping the depth.
std::array<Vec2, 4> ToScreen(const UIElement& e, const std::array<Vec2, 4>& local) {
    std::array<Vec2, 4> out{};
    const Camera* camera = e.canvas ? e.canvas->camera : nullptr;
    if (camera) {
        const Mat4 world = UIGeometry::CanvasToWorld(*e.canvas, e.canvasSize);
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec2 c = UIGeometry::Apply(e.localToCanvas, local[i]);
            const Vec3 s = camera->WorldToScreenPoint(Vec3(world * Vec4(c, 0.0f, 1.0f)));
            out[i] = {s.x, s.y};
        }
        return out;
    }
    for (std::size_t i = 0; i < 4; ++i) out[i] = UIGeometry::Apply(e.localToCanvas, local[i]) * e.scaleFactor;
    return out;
}

// The order is bottom-left, top-left, top-right, bottom-right; AddQuad's uvs and locals and the
// size measurements in Build rely on it.
std::array<Vec2, 4> Corners(float x, float y, float w, float h) {
    return {Vec2(x, y), Vec2(x, y + h), Vec2(x + w, y + h), Vec2(x + w, y)};
}

}  // namespace

int UIBatcher::TextPixelSize(float fontSize, float scaleFactor, float rasterScale) {
    const int size = static_cast<int>(std::lround(fontSize * scaleFactor * rasterScale));
    return std::clamp(size, 1, 512);
}

// Rounds an enlargement up to steps of 1/8, so a label scaling smoothly needs a new raster only at
// each step: 1.3 gives ceil(10.4) / 8 = 1.375. The longer axis decides, the small tolerance keeps
// 1.25 from landing on 1.375 through float error, and the cap is 8.
float UIBatcher::TextRasterScale(const UIElement& e) {
    if (e.canvas && e.canvas->camera) return 1.0f;  // a canvas in the world: its size on screen is the camera's
    const float drawn = std::max(glm::length(Vec2(e.localToCanvas[0])), glm::length(Vec2(e.localToCanvas[1])));
    constexpr float kSteps = 8.0f;
    if (drawn <= 1.0f + 1e-3f) return 1.0f;
    return std::min(std::ceil(drawn * kSteps - 1e-3f) / kSteps, 8.0f);
}

// A thin outline still gets one pixel: 0.3 units at scale 1 rounds to 0 and is raised to 1.
int UIBatcher::TextOutlinePixels(float outlineWidth, float scaleFactor, float rasterScale) {
    if (outlineWidth <= 0.0f) return 0;
    return std::clamp(static_cast<int>(std::lround(outlineWidth * scaleFactor * rasterScale)), 1, 32);
}

void UIBatcher::Build(const std::vector<UIElement>& elements, UITextCache& text, const UIAtlas& atlas) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();

    // Pass 1: the labels that will show, resolved before any quad is made.
    resolved_.assign(elements.size(), nullptr);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const UIElement& e = elements[i];
        if (e.alpha * e.drawable->color.a <= 0.0f) continue;
        if (auto* label = dynamic_cast<Text*>(e.drawable)) {
            const float rasterScale = TextRasterScale(e);
            // The entry is kept by address and its slot is read in pass 2, so it must stay valid
            // through the later Resolve calls.
            resolved_[i] = &text.Resolve(*label, TextPixelSize(label->fontSize, e.scaleFactor, rasterScale),
                                         TextOutlinePixels(label->outlineWidth, e.scaleFactor, rasterScale));
        }
    }

    // Pass 2: quads in draw order. (Slots are stable now: nothing is placed in this pass.)
    const Vec2 white = atlas.WhiteUv();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const UIElement& e = elements[i];
        const Rgba& c = e.drawable->color;
        const float alpha = c.a * e.alpha;
        if (alpha <= 0.0f) continue;
        const Vec4 color{c.r, c.g, c.b, alpha};

        if (const auto* image = dynamic_cast<const Image*>(e.drawable)) {
            // An empty rectangle shows nothing, and skipping it keeps the divisions below from
            // dividing by zero.
            if (e.area.width <= 0.0f || e.area.height <= 0.0f) continue;
            const std::array<Vec2, 4> screen = ToScreen(e, Corners(e.area.x, e.area.y, e.area.width, e.area.height));
            const Vec2 halfSize{0.5f * glm::distance(screen[0], screen[3]), 0.5f * glm::distance(screen[0], screen[1])};
            // Uneven stretching takes the smaller scale: a 200 x 100 area drawn 400 x 100 pixels
            // has scales 2 and 1, so a radius of 10 units becomes 10 pixels.
            const float pixelsPerUnit =
                std::min(halfSize.x / (0.5f * e.area.width), halfSize.y / (0.5f * e.area.height));
            const float radius = std::max(image->cornerRadius, 0.0f) * pixelsPerUnit;
            if (image->texture) {
                AddQuad(screen, {0.0f, 0.0f, 1.0f, 1.0f}, color, halfSize, image->cornerRadius > 0.0f ? radius : -1.0f,
                        -1, image->texture);
            } else {
                // Stay on the page of the run in progress so plain images never break a batch.
                const int page = (!batches_.empty() && batches_.back().atlasPage >= 0) ? batches_.back().atlasPage : 0;
                // Every corner gets the same white texture coordinate, so the vertex colour alone
                // shows; any page serves, since the block sits at the same place on each.
                AddQuad(screen, {white.x, white.y, white.x, white.y}, color, halfSize, radius, page, nullptr);
            }
            continue;
        }

        const auto* entry = static_cast<const UITextCache::Entry*>(resolved_[i]);
        // Null here means a drawable that is neither image nor label; a negative page means the
        // label has no place in the atlas.
        if (!entry || entry->slot.page < 0) continue;
        const auto* label = static_cast<const Text*>(e.drawable);
        // In the label's own units, so that its scale brings the raster back to about its pixel size.
        const float unitsPerPixel = 1.0f / (e.scaleFactor * TextRasterScale(e));
        const float w = static_cast<float>(entry->raster.width) * unitsPerPixel;
        const float h = static_cast<float>(entry->raster.height) * unitsPerPixel;
        float x = e.area.x + 0.5f * (e.area.width - w);
        if (label->align == TextAlign::Left) x = e.area.x;
        if (label->align == TextAlign::Right) x = e.area.x + e.area.width - w;
        const float y = e.area.y + 0.5f * (e.area.height - h);
        std::array<Vec2, 4> screen = ToScreen(e, Corners(x, y, w, h));
        if (!e.canvas || !e.canvas->camera) {
            // Whole pixels: one texel per pixel keeps the glyphs sharp.
            const Vec2 snap = glm::round(screen[1]) - screen[1];
            // All corners shift alike, which keeps the size: a top-left at (10.3, 20.6) moves by
            // (-0.3, 0.4).
            for (Vec2& p : screen) p += snap;
        }
        const Vec2 halfSize{0.5f * glm::distance(screen[0], screen[3]), 0.5f * glm::distance(screen[0], screen[1])};
        AddQuad(screen, atlas.SlotUv(entry->slot), color, halfSize, -1.0f, entry->slot.page, nullptr);
    }
}

void UIBatcher::AddQuad(const std::array<Vec2, 4>& corners, const Vec4& uv, const Vec4& color, Vec2 halfSize,
                        float radius, int atlasPage, const std::shared_ptr<Texture>& texture) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // v runs down from the top of the image while corner y runs up, so the bottom corners take
    // uv.w.
    const Vec2 uvs[4] = {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
    const Vec2 locals[4] = {{-halfSize.x, -halfSize.y}, {-halfSize.x, halfSize.y}, {halfSize.x, halfSize.y},
                            {halfSize.x, -halfSize.y}};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[static_cast<std::size_t>(i)], uvs[i], color, locals[i], halfSize, radius});
    }
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);

    // Only the last batch may grow, which preserves draw order: quads using pages 0, 1, 0 make
    // three batches.
    if (batches_.empty() || batches_.back().atlasPage != atlasPage || batches_.back().texture != texture) {
        UIBatch b;
        b.atlasPage = atlasPage;
        b.texture = texture;
        b.firstIndex = static_cast<int>(indices_.size()) - 6;
        batches_.push_back(b);
    }
    batches_.back().indexCount += 6;
}

int UIBatcher::TextureCount() const {
    // Batches are few: a quadratic scan beats a set and allocates nothing.
    int distinct = 0;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) {
            seen = batches_[j].atlasPage == batches_[i].atlasPage && batches_[j].texture == batches_[i].texture;
        }
        if (!seen) ++distinct;
    }
    return distinct;
}

}  // namespace engine
