// PNG writing and image reading, including a missing file.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ImageFile;
using engine::ImageRgba;

TEST(ImageFileTest, PngRoundTripKeepsPixelsAndRowOrder) {
    testsupport::TempDir dir;
    ImageRgba image{2, 3, {}};
    for (int i = 0; i < 6; ++i) {
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(i * 40), 10, 200, 255});
    }
    const std::string path = (dir.Path() / "frame.png").string();
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng(path, image, &error)) << error;
    const auto loaded = ImageFile::Load(path, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->height, 3);
    EXPECT_EQ(loaded->pixels, image.pixels);

    ImageFile::FlipRows(image);
    EXPECT_EQ(image.pixels[0], 160);  // the bottom row (pixels 4 and 5) is now first
    EXPECT_EQ(image.pixels[4 * 4], 0);
}

TEST(ImageFileTest, ErrorsNameTheFile) {
    testsupport::TempDir dir;
    engine::LogCapture log;
    std::string error;
    const std::string missing = (dir.Path() / "no-such.png").string();
    EXPECT_FALSE(ImageFile::Load(missing, &error));
    EXPECT_EQ(error, "missing asset file: " + missing);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, missing), 1);

    const std::string wrong = (dir.Path() / "bad.png").string();
    EXPECT_FALSE(ImageFile::SavePng(wrong, ImageRgba{4, 4, std::vector<std::uint8_t>(3)}, &error));
    EXPECT_NE(error.find(wrong), std::string::npos);
}

}  // namespace
