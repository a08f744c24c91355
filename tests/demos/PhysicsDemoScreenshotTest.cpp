// The physics demo under Xvfb: the screenshot shows the three ball colours and the walls with
// more than one shade of light (front caps and the sides facing the light differ).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "platform/render/ImageFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

TEST(PhysicsDemoScreenshot, ShowsLitBallsAndWalls) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    testsupport::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    const auto run = testsupport::RunChild({TW_EXECUTABLE, "--scene", "physics-demo", "--frames", "90", "--frame-time",
                                            "0.016", "--data-dir", dir.Path().string(), "--screenshot", path});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto image = engine::ImageFile::Load(path);
    ASSERT_TRUE(image);

    int red = 0, green = 0, blue = 0;
    std::map<int, int> greyLevels;  // brightness / 16 -> pixel count, for wall-like grey pixels
    for (std::size_t i = 0; i + 2 < image->pixels.size(); i += 4) {
        const int r = image->pixels[i], g = image->pixels[i + 1], b = image->pixels[i + 2];
        if (r > g + 60 && r > b + 60) ++red;
        if (g > r + 60 && g > b + 40) ++green;
        if (b > r + 60 && b > g + 30) ++blue;
        if (std::abs(r - g) < 12 && b >= g && b - g < 30 && r > 60) ++greyLevels[(r + g + b) / 48];
    }
    // 60 balls of three colours, each ball about 20 pixels across on a 540 x 960 screen.
    EXPECT_GT(red, 500);
    EXPECT_GT(green, 500);
    EXPECT_GT(blue, 500);
    int shades = 0;  // distinct brightness bands with a visible area of wall
    for (const auto& [level, count] : greyLevels) shades += count > 800 ? 1 : 0;
    EXPECT_GE(shades, 2);
}

}  // namespace
