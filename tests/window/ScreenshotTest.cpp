// The executable under Xvfb: --screenshot writes a real picture, and one it cannot write ends the
// game with exit code 1; without the GL it is built for (OpenGL 3.3 core, or OpenGL ES 3.0 with
// TW_GLES) it stops with a clear message and exit code 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/render/GlApi.h"
#include "platform/render/ImageFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ScreenshotTest, RenderDemoScreenshotIsNotBlank) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    testsupport::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    const auto run = testsupport::RunChild({TW_EXECUTABLE, "--scene", "render-demo", "--frames", "3", "--frame-time",
                                            "0.016", "--data-dir", dir.Path().string(), "--screenshot", path});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto image = engine::ImageFile::Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
        colours.insert(image->pixels[i] << 16 | image->pixels[i + 1] << 8 | image->pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u);  // a gradient sky, lit walls and shaded balls
    // The middle ball (green) sits at the centre of the screen.
    const std::uint8_t* centre = &image->pixels[(480u * 540u + 270u) * 4];
    EXPECT_GT(centre[1], centre[0] + 40);
    EXPECT_GT(centre[1], centre[2] + 40);
}

// A screenshot goes only to a regular file or a new path: onto a link it is refused, the link
// and what it points at stay as they were, and the game ends with exit code 1.
TEST(ScreenshotTest, AScreenshotThatCannotBeWrittenEndsWithExitCodeOne) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    testsupport::TempDir dir;
    const std::filesystem::path link = dir.Path() / "shot.png";
    std::filesystem::create_symlink(dir.Path() / "elsewhere.png", link);
    const auto run = testsupport::RunChild({TW_EXECUTABLE, "--scene", "render-demo", "--frames", "2", "--frame-time",
                                            "0.016", "--data-dir", dir.Path().string(), "--screenshot", link.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Could not write " + link.string() + ": it is a symbolic link"), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "elsewhere.png"));
}

TEST(ScreenshotTest, WithoutItsGlVersionItStopsWithExitCodeOne) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    testsupport::TempDir dir;
    // Mesa then offers at most OpenGL 3.0 (OpenGL ES 2.0), so no context of the version the game
    // is built for can be made.
    const char* cap = engine::kGlesBuild ? "MESA_GLES_VERSION_OVERRIDE=2.0" : "MESA_GL_VERSION_OVERRIDE=3.0";
    const char* message = engine::kGlesBuild ? "OpenGL ES 3.0 is not available" : "OpenGL 3.3 core is not available";
    const auto run = testsupport::RunChild({TW_EXECUTABLE, "--scene", "render-demo", "--frames", "1", "--data-dir",
                                            dir.Path().string()},
                                           {cap});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
}

}  // namespace
