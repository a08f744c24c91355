// Label rasterisation caching, batching by texture and the missing-font error, headless.
#include <gtest/gtest.h>

#include "platform/core/AlphaGroup.h"
#include "platform/core/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UIElementList.h"
#include "tests/ui/UITestScene.h"

using engine::Rgba;

namespace {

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
    const Step steps[] = {
        {"nothing", [](engine::Text&) {}, 0},
        {"colour and alpha", [](engine::Text& t) { t.color = Rgba(1, 0, 0, 0.5f); }, 0},
        {"the same text again", [](engine::Text& t) { t.SetText("SCORE: 0"); }, 0},
        {"new text", [](engine::Text& t) { t.SetText("SCORE: 5"); }, 1},
        {"size", [](engine::Text& t) { t.fontSize = 60.0f; }, 1},
        {"bold", [](engine::Text& t) { t.bold = true; }, 1},
        {"moved and scaled", [](engine::Text& t) { t.GetNode()->SetLocalScale({1.5f, 1.5f, 1}); }, 0},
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
    EXPECT_EQ(scene.UI().Stats().textRasterisations, 2);
}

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
    EXPECT_EQ(scene.UI().Stats().quads, 20);
    EXPECT_EQ(scene.UI().Stats().drawCalls, 1);

    // An image with a texture of its own in the middle of the list splits the run in three.
    engine::ImageRgba pixels{2, 2, std::vector<std::uint8_t>(16, 200)};
    auto texture = std::make_shared<engine::Texture>(pixels);
    engine::Node* picture = scene.AddImage("picture", {0, 0}, {100, 100}, scene.CanvasNode()->Child(4));
    picture->GetComponent<engine::Image>()->texture = texture;
    scene.Frame();
    EXPECT_EQ(scene.UI().Stats().drawCalls, 3);
    EXPECT_EQ(scene.UI().Stats().textures, 2);
}

TEST(BatchTest, ElementsDrawInCanvasOrderThenHierarchyOrder) {
    uitest::UITestScene scene;
    engine::Node* first = scene.AddImage("first", {0, 0}, {100, 100});
    engine::Node* overlay = scene.Engine().GetScene().CreateNode("overlay");
    overlay->AddComponent<engine::Canvas>()->sortingOrder = -1;  // later in the hierarchy, drawn first
    engine::Node* under = scene.AddImage("under", {0, 0}, {100, 100}, overlay);
    engine::Node* child = scene.AddImage("child", {0, 0}, {50, 50}, first);
    scene.Frame();
    const auto& elements = scene.UI().Elements().Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].node, under);
    EXPECT_EQ(elements[1].node, first);
    EXPECT_EQ(elements[2].node, child);
}

TEST(FontTest, MissingFontNamesThePathAndPackageAndTheGameGoesOn) {
    engine::LogCapture log;
    engine::UISettings settings;
    settings.regularFontPath = "/nonexistent/DejaVuSans.ttf";
    settings.boldFontPath = "/nonexistent/DejaVuSans-Bold.ttf";
    uitest::UITestScene scene(540, 960, settings);
    engine::Text* label = scene.AddLabel("label", "LEVEL 3", {0, 0});
    scene.AddImage("panel", {0, 300}, {200, 200});
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/nonexistent/DejaVuSans.ttf"), 1);  // once, not every frame
    EXPECT_TRUE(log.Contains(engine::FontLibrary::kFontPackage));
    EXPECT_EQ(scene.UI().Stats().quads, 1);  // the image still draws

    label->bold = true;  // no bold font either: falls back to the (missing) regular one
    scene.Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/nonexistent/DejaVuSans-Bold.ttf"), 1);
}

TEST(FontTest, RasterIsWhiteCoverageAtTheRequestedPixelSize) {
    engine::FontLibrary fonts;
    engine::TextRaster small, large;
    ASSERT_TRUE(fonts.Rasterise("Hg", 20, false, engine::TextAlign::Center, small));
    ASSERT_TRUE(fonts.Rasterise("Hg", 80, false, engine::TextAlign::Center, large));
    EXPECT_NEAR(static_cast<float>(large.height) / static_cast<float>(small.height), 4.0f, 0.3f);
    int opaque = 0;
    for (std::size_t i = 0; i < large.rgba.size(); i += 4) {
        if (large.rgba[i + 3] == 255) {
            ++opaque;
            EXPECT_EQ(large.rgba[i], 255);  // glyphs are white; colour is applied when drawn
        }
    }
    EXPECT_GT(opaque, 100);
    engine::TextRaster lines;
    ASSERT_TRUE(fonts.Rasterise("ONE\nTWO", 20, false, engine::TextAlign::Left, lines));
    EXPECT_GT(lines.height, small.height * 3 / 2);
}

}  // namespace
