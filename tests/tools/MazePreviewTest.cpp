// The software rasteriser's coverage and the preview's picture: walls, exits, balls and the
// background where a viewer in front of the maze would see them.

#include <gtest/gtest.h>

#include "level/LevelData.h"
#include "tools/level/MazePreview.h"

namespace {

using engine::Vec2;
using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::MazeModel;
using Quarrytone::Tumblewick::MazePreview;
using Quarrytone::Tumblewick::Rgba8;
using Quarrytone::Tumblewick::SoftRaster;
using Quarrytone::Tumblewick::ToolConfig;

int CountColour(const SoftRaster& raster, Rgba8 colour) {
    int count = 0;
    for (int y = 0; y < raster.Image().height; ++y) {
        for (int x = 0; x < raster.Image().width; ++x) count += raster.Pixel(x, y) == colour;
    }
    return count;
}

TEST(MazePreviewTest, ConvexFillCoversPixelCentresInEitherWindingAndClipsAtTheEdges) {
    const Rgba8 ink{200, 0, 0, 255};
    SoftRaster raster(10, 10, {});
    raster.FillConvex({Vec2(2, 2), Vec2(6, 2), Vec2(6, 6), Vec2(2, 6)}, ink);  // centres 2.5 .. 5.5
    EXPECT_EQ(CountColour(raster, ink), 16);
    SoftRaster reversed(10, 10, {});
    reversed.FillConvex({Vec2(2, 6), Vec2(6, 6), Vec2(6, 2), Vec2(2, 2)}, ink);
    EXPECT_EQ(CountColour(reversed, ink), 16);
    SoftRaster clipped(10, 10, {});
    clipped.FillConvex({Vec2(-5, -5), Vec2(4, -5), Vec2(4, 4), Vec2(-5, 4)}, ink);
    EXPECT_EQ(CountColour(clipped, ink), 16);
    EXPECT_EQ(clipped.Pixel(3, 3), ink);
    EXPECT_EQ(clipped.Pixel(4, 4), Rgba8{});
}

TEST(MazePreviewTest, PictureShowsWallsExitBallsAndBackgroundSeenFromTheFront) {
    // 3 x 3 cells of 10 / 3 over -5 .. 5, the left border open at row 1 (y from 1.67 down to -1.67).
    LevelData level(LevelFile::FromText(
        "p.json", R"({"levelType":1,"gridMiddleSize":1,"gridOuterSize":1,"removedVertSections":"0_1_1_1"})"));
    const std::optional<MazeModel> maze = MazeModel::Build(level, {});
    ASSERT_TRUE(maze);
    const ToolConfig config;
    const engine::ImageRgba image = MazePreview::Render(*maze, config, 115);
    ASSERT_EQ(image.width, 115);
    // The walls reach +-5.25; with a margin of 0.5 the picture spans +-5.75: 10 pixels per unit,
    // world (x, y) at pixel (57.5 + 10 x, 57.5 - 10 y).
    const auto at = [&](float x, float y) {
        const int px = static_cast<int>(57.5f + 10.0f * x), py = static_cast<int>(57.5f - 10.0f * y);
        const std::size_t i = (static_cast<std::size_t>(py) * 115 + static_cast<std::size_t>(px)) * 4;
        return Rgba8{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
    };
    EXPECT_EQ(at(0.0f, 5.0f), MazePreview::kWall);      // top border, drawn at the top of the picture
    EXPECT_EQ(at(-5.0f, 3.0f), MazePreview::kWall);     // left border, row 0
    EXPECT_EQ(at(-5.0f, 0.0f), MazePreview::kExit);     // left border, row 1: the exit
    EXPECT_EQ(at(-1.67f, 0.0f), MazePreview::kBackground);  // the room's left wall, left out inside
    EXPECT_EQ(at(0.0f, 0.0f), MazePreview::kBall);
    EXPECT_EQ(at(2.5f, 2.5f), MazePreview::kBackground);
}

}  // namespace
