// Label rasterisation caching, batching by texture and the missing-font error, headless.
#include <gtest/gtest.h>

#include "platform/core/AlphaGroup.h"
#include "platform/core/Log.h"
#include "platform/core/ContentLocator.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIBatcher.h"
#include "platform/ui/UITextCache.h"
#include "platform/ui/UIElementList.h"
#include "tests/ui/UITestScene.h"

using engine::Rgba;

namespace {

// The statistics count one frame's work, not a running total: the first frame reports 2 for the
// two labels, and an unchanged frame reports 0.
TEST(TextCacheTest, LabelIsRasterisedOnlyWhenTextSizeOrBoldnessChanges) {
    uitest::UITestScene scene;
    engine::Text* score = scene.AddLabel("score", "SCORE: 0", {0, 300});
    scene.AddLabel("level", "LEVEL 1", {0, -300});
    scene.Frame();
    EXPECT_EQ(scene.UI().Stats().textRasterisations, 2);

    struct Step {
        const char* what;
        void (*change)(engine::Text&);
        int expected;
    };
    // The changes pile up on the same label, so the order of the rows matters. "Scaled back to 1"
    // costs a raster because the row before it left the label at 1.5, and "the same text again"
    // relies on the text still being "SCORE: 0".
    const Step steps[] = {
        {"nothing", [](engine::Text&) {}, 0},
        {"colour and alpha", [](engine::Text& t) { t.color = Rgba(1, 0, 0, 0.5f); }, 0},
        {"the same text again", [](engine::Text& t) { t.SetText("SCORE: 0"); }, 0},
        {"new text", [](engine::Text& t) { t.SetText("SCORE: 5"); }, 1},
        {"size", [](engine::Text& t) { t.fontSize = 60.0f; }, 1},
        {"bold", [](engine::Text& t) { t.bold = true; }, 1},
        {"moved", [](engine::Text& t) { t.GetNode()->GetComponent<engine::UIRect>()->anchoredPosition = {40, 280}; }, 0},
        {"scaled down", [](engine::Text& t) { t.GetNode()->SetLocalScale({0.5f, 0.5f, 1}); }, 0},
        // Enlarged on the screen, a label is rasterised at its drawn size instead of stretched.
        {"scaled up", [](engine::Text& t) { t.GetNode()->SetLocalScale({1.5f, 1.5f, 1}); }, 1},
        {"scaled back to 1", [](engine::Text& t) { t.GetNode()->SetLocalScale({1.0f, 1.0f, 1}); }, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(*score);
        scene.Frame();
        EXPECT_EQ(scene.UI().Stats().textRasterisations, s.expected);
    }

    // A different screen size changes the pixel size of every label.
    scene.Engine().Screen() = {1080, 1920};
    scene.Frame();
    // Both labels count here, including "level", which none of the steps touched.
    EXPECT_EQ(scene.UI().Stats().textRasterisations, 2);
}

// The quad of the scene's one label, in screen pixels, and the raster it samples.
struct DrawnLabel {
    float width = 0.0f, height = 0.0f;
    int rasterWidth = 0, rasterHeight = 0;
};
// Runs a frame to bring the element list up to date, then batches that list a second time with the
// caller's cache and atlas. The caller can so count rasterisations in a cache that the scene's own
// UI system does not use. The scene must hold just one visible element, the label.
DrawnLabel DrawLabel(uitest::UITestScene& scene, engine::Text& label, engine::UITextCache& cache,
                     engine::UIAtlas& atlas) {
    scene.Frame();
    engine::UIBatcher batcher;
    batcher.Build(scene.UI().Elements().Elements(), cache, atlas);
    DrawnLabel d;
    const auto& v = batcher.Vertices();
    // Anything but a single quad returns all zeros, which the caller's lower bounds on size do not
    // catch by themselves: 0 >= 0 * 0.88 holds.
    if (v.size() != 4) return d;
    // Vertex 0 to vertex 3 is the horizontal edge and vertex 0 to vertex 1 the vertical one.
    d.width = glm::distance(v[0].position, v[3].position);
    d.height = glm::distance(v[0].position, v[1].position);
    const engine::UIElement& e = scene.UI().Elements().Elements().front();
    const float rasterScale = engine::UIBatcher::TextRasterScale(e);
    // Asks with the pixel size and outline worked out by the batcher's own helpers from the
    // element's scale, so the entry matches the one Build sampled. Other arguments could add a
    // raster and upset the caller's count.
    const auto& entry = cache.Resolve(label, engine::UIBatcher::TextPixelSize(label.fontSize, e.scaleFactor, rasterScale),
                                      engine::UIBatcher::TextOutlinePixels(label.outlineWidth, e.scaleFactor, rasterScale));
    d.rasterWidth = entry.raster.width;
    d.rasterHeight = entry.raster.height;
    return d;
}

// Runs on two screen shapes, each with a fresh scene, fonts, atlas and cache, so nothing
// rasterised for the first screen can serve the second.
TEST(TextCacheTest, ALabelIsDrawnFromARasterAtLeastAsLargeAsItIsOnTheScreen) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        uitest::UITestScene scene(width, height);
        engine::Text* label = scene.AddLabel("score-label", "+15", {0, 0});
        label->fontSize = 64.0f;
        label->bold = true;
        label->outlineWidth = 5.0f;
        engine::FontLibrary fonts;
        engine::UIAtlas atlas;
        engine::UITextCache cache(fonts, atlas);

        // At rest: one texel per pixel, the glyphs 64 canvas units tall on the screen.
        const DrawnLabel rest = DrawLabel(scene, *label, cache, atlas);
        EXPECT_NEAR(rest.width, static_cast<float>(rest.rasterWidth), 0.01f);
        EXPECT_NEAR(rest.height, static_cast<float>(rest.rasterHeight), 0.01f);
        const float scale = scene.Canvas()->CurrentScaleFactor();
        // In canvas units the expected height is 64 * 1.17 + 10 = 84.88, where the 10 is the
        // outline of 5 above and below. Both this and the tolerance of 12 are multiplied by the
        // canvas scale to get pixels.
        EXPECT_NEAR(static_cast<float>(rest.rasterHeight), (64.0f * 1.17f + 10.0f) * scale, 12.0f * scale);

        // Popping from 1.3 back to 1 over 20 frames: never stretched, within an eighth of the
        // raster, and rasterised a few times, not in every frame.
        const std::uint64_t before = cache.RasterisationCount();
        for (int i = 0; i <= 20; ++i) {
            // Runs over 21 frames: 1.3 at i = 0, 1.15 at i = 10 and 1.0 at i = 20.
            const float s = 1.3f - 0.3f * static_cast<float>(i) / 20.0f;
            label->GetNode()->SetLocalScale({s, s, 1.0f});
            const DrawnLabel d = DrawLabel(scene, *label, cache, atlas);
            // The two bounds work together: the quad may not exceed its raster, and may not fall
            // below 88% of it. A raster 100 pixels tall may be drawn between 88 and 100 pixels
            // tall, so one raster can serve several neighbouring scales.
            EXPECT_LE(d.height, static_cast<float>(d.rasterHeight) + 0.01f) << "scale " << s;
            EXPECT_GE(d.height, static_cast<float>(d.rasterHeight) * 0.88f) << "scale " << s;
        }
        EXPECT_LE(cache.RasterisationCount() - before, 4u);
    }
}

// The alpha comes from a group on the label's node, not from the label's own colour. The raster is
// put off rather than lost: it is made in the first frame where the group lets the label show.
TEST(TextCacheTest, InvisibleLabelIsNeitherRasterisedNorDrawn) {
    uitest::UITestScene scene;
    engine::Text* label = scene.AddLabel("pooled", "+7", {0, 0});
    auto* group = label->GetNode()->AddComponent<engine::AlphaGroup>();
    group->alpha = 0.0f;
    scene.Frame();
    EXPECT_EQ(scene.UI().Stats().textRasterisations, 0);
    EXPECT_EQ(scene.UI().Stats().quads, 0);
    group->alpha = 1.0f;
    scene.Frame();
    EXPECT_EQ(scene.UI().Stats().textRasterisations, 1);
    EXPECT_EQ(scene.UI().Stats().quads, 1);
}

TEST(BatchTest, LabelsAndPlainImagesShareOneDrawUntilAnImageHasItsOwnTexture) {
    uitest::UITestScene scene;
    for (int i = 0; i < 10; ++i) {
        engine::Node* row = scene.AddImage("row", {0, -900.0f + 180.0f * static_cast<float>(i)}, {800, 150});
        row->GetComponent<engine::Image>()->cornerRadius = 20.0f;
        scene.AddLabel("label", "ROW " + std::to_string(i), {0, 0}, row);
    }
    scene.Frame();
    // Ten rows of one image and one label each. A single draw call for all of them requires the
    // glyphs and the plain rounded panels to sample the same texture.
    EXPECT_EQ(scene.UI().Stats().quads, 20);
    EXPECT_EQ(scene.UI().Stats().drawCalls, 1);

    // An image with a texture of its own in the middle of the list splits the run in three.
    engine::ImageRgba pixels{2, 2, std::vector<std::uint8_t>(16, 200)};
    auto texture = std::make_shared<engine::Texture>(pixels);
    // Child(4) is the fifth row, because the rows are the canvas's only children. The picture
    // becomes that row's last child and draws after its label, which leaves rows 0 to 4 before it
    // and rows 5 to 9 after it.
    engine::Node* picture = scene.AddImage("picture", {0, 0}, {100, 100}, scene.CanvasNode()->Child(4));
    picture->GetComponent<engine::Image>()->texture = texture;
    scene.Frame();
    EXPECT_EQ(scene.UI().Stats().drawCalls, 3);
    // Three draws but two textures: the runs before and after the picture share one.
    EXPECT_EQ(scene.UI().Stats().textures, 2);
}

TEST(BatchTest, ElementsDrawInCanvasOrderThenHierarchyOrder) {
    uitest::UITestScene scene;
    engine::Node* first = scene.AddImage("first", {0, 0}, {100, 100});
    engine::Node* overlay = scene.Engine().GetScene().CreateNode("overlay");
    overlay->AddComponent<engine::Canvas>()->sortingOrder = -1;  // later in the hierarchy, drawn first
    engine::Node* under = scene.AddImage("under", {0, 0}, {100, 100}, overlay);
    // Created last, yet expected straight after its parent: the place in the hierarchy decides,
    // not the time of creation.
    engine::Node* child = scene.AddImage("child", {0, 0}, {50, 50}, first);
    scene.Frame();
    const auto& elements = scene.UI().Elements().Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].node, under);
    EXPECT_EQ(elements[1].node, first);
    EXPECT_EQ(elements[2].node, child);
}

TEST(FontTest, MissingFontNamesThePathAndTheContentFolderAndTheGameGoesOn) {
    // Starts capturing before the scene exists, so errors logged while the engine and UI system
    // are set up would count too.
    engine::LogCapture log;
    engine::UISettings settings;
    settings.regularFontPath = "fonts/NoSuchFont.ttf";  // a content path
    settings.boldFontPath = "/nonexistent/DejaVuSans-Bold.ttf";  // a path of its own
    uitest::UITestScene scene(540, 960, settings);
    engine::Text* label = scene.AddLabel("label", "LEVEL 3", {0, 0});
    scene.AddImage("panel", {0, 300}, {200, 200});
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "content/fonts/NoSuchFont.ttf (content folder: "), 1);  // once, not every frame
    // Two visible elements but one quad: the label without a font adds none.
    EXPECT_EQ(scene.UI().Stats().quads, 1);  // the image still draws

    label->bold = true;  // no bold font either: falls back to the (missing) regular one
    scene.Frame();
    // The absolute path is reported as given, without the content folder in front, unlike the
    // relative one above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "missing or unreadable: /nonexistent/DejaVuSans-Bold.ttf"), 1);
}

TEST(FontTest, TheFontsShipWithTheContent) {
    for (const char* path : {engine::FontLibrary::kRegularPath, engine::FontLibrary::kBoldPath}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(std::string_view(path).substr(0, 6), "fonts/");
        const auto bytes = engine::ContentLocator().Read(path);
        ASSERT_TRUE(bytes);
        // The size check catches an empty or placeholder file, which Read alone could return
        // without failing.
        EXPECT_GT(bytes->size(), 100000u);
    }
    EXPECT_TRUE(engine::ContentLocator().Exists("fonts/DejaVu-fonts.txt"));  // the licence goes with them
}

TEST(FontTest, RasterIsWhiteCoverageAtTheRequestedPixelSize) {
    engine::FontLibrary fonts;
    engine::TextRaster small, large;
    ASSERT_TRUE(fonts.Rasterise("Hg", 20, false, engine::TextAlign::Center, small));
    ASSERT_TRUE(fonts.Rasterise("Hg", 80, false, engine::TextAlign::Center, large));
    // From 20 to 80 pixels is a factor of 4; the margin leaves room for heights rounded to whole
    // pixels.
    EXPECT_NEAR(static_cast<float>(large.height) / static_cast<float>(small.height), 4.0f, 0.3f);
    int opaque = 0;
    // Four bytes per pixel, with alpha last. Only fully covered pixels are checked for white, and
    // the count after the loop makes sure there were some.
    for (std::size_t i = 0; i < large.rgba.size(); i += 4) {
        if (large.rgba[i + 3] == 255) {
            ++opaque;
            EXPECT_EQ(large.rgba[i], 255);  // glyphs are white; colour is applied when drawn
        }
    }
    EXPECT_GT(opaque, 100);
    engine::TextRaster lines;
    ASSERT_TRUE(fonts.Rasterise("ONE\nTWO", 20, false, engine::TextAlign::Left, lines));
    // Two lines must be more than one and a half times as tall as a single line at the same size.
    EXPECT_GT(lines.height, small.height * 3 / 2);
}

TEST(FontTest, AnOutlineRingsTheWhiteGlyphsInItsColourOnEverySide) {
    engine::FontLibrary fonts;
    engine::TextRaster plain, ringed;
    ASSERT_TRUE(fonts.Rasterise("+8", 64, true, engine::TextAlign::Center, plain));
    const engine::TextOutline outline{4, {0.1f, 0.1f, 0.2f, 1.0f}};
    ASSERT_TRUE(fonts.Rasterise("+8", 64, true, engine::TextAlign::Center, ringed, outline));
    // An outline of 4 pixels adds 4 on each side, so 8 in each dimension.
    EXPECT_EQ(ringed.width, plain.width + 8);
    EXPECT_EQ(ringed.height, plain.height + 8);

    // Covered pixels: white where the glyphs are (the plain raster, 4 pixels in), the outline
    // colour just outside them, on each side of the "8".
    auto at = [](const engine::TextRaster& r, int x, int y) { return &r.rgba[(static_cast<std::size_t>(y) * r.width + x) * 4]; };
    int white = 0, ring = 0, glyphMissing = 0;
    for (int y = 0; y < ringed.height; ++y) {
        for (int x = 0; x < ringed.width; ++x) {
            const std::uint8_t* p = at(ringed, x, y);
            // Maps a pixel of the outlined raster back to the plain one: (4, 4) there is (0, 0)
            // here. In the 4-pixel border the result falls outside the plain raster, and its
            // coverage counts as 0.
            const int px = x - 4, py = y - 4;
            const bool inside = px >= 0 && py >= 0 && px < plain.width && py < plain.height;
            const int cover = inside ? at(plain, px, py)[3] : 0;
            // Glyph edges, with a coverage from 1 to 254, match neither branch and are skipped,
            // since white and outline blend there.
            if (cover == 255) {
                if (p[0] == 255 && p[3] == 255) ++white; else ++glyphMissing;
            } else if (cover == 0 && p[3] == 255) {
                // 0.1 * 255 is 25.5 and 0.2 * 255 is 51, give or take rounding.
                EXPECT_NEAR(p[0], 26, 2);
                EXPECT_NEAR(p[2], 51, 2);
                ++ring;
            }
        }
    }
    EXPECT_GT(white, 200);
    EXPECT_EQ(glyphMissing, 0);
    // Without a lower bound on the ring, a raster with no outline at all would pass the colour
    // checks, as they would never run.
    EXPECT_GT(ring, white / 3);

    // Text with line breaks keeps its plain raster.
    engine::TextRaster lines, linesRinged;
    ASSERT_TRUE(fonts.Rasterise("ONE\nTWO", 20, false, engine::TextAlign::Left, lines));
    ASSERT_TRUE(fonts.Rasterise("ONE\nTWO", 20, false, engine::TextAlign::Left, linesRinged, outline));
    EXPECT_EQ(linesRinged.rgba, lines.rgba);
}

}  // namespace
