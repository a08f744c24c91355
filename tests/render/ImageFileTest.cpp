// PNG writing and image reading, including a missing file, and writes that must not happen or
// that fail: a PNG replaces only a regular file or makes a new one, and a full disk is an error.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/render/ImageFile.h"
#include "tests/support/PrivateTmpfs.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ImageFile;
using engine::ImageRgba;

// Gives each of the six pixels its own red value, i * 40 (0 to 200, so it fits a byte), which
// makes any swapped pixel or row show up when the loaded bytes are compared.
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
    // Byte 16 is the red of pixel 4, the start of the last row; after the flip it holds the old
    // pixel 0, whose red is 0.
    EXPECT_EQ(image.pixels[4 * 4], 0);
}

TEST(ImageFileTest, ErrorsNameTheFile) {
    testsupport::TempDir dir;
    engine::LogCapture log;
    std::string error;
    const std::string missing = (dir.Path() / "no-such.png").string();
    EXPECT_FALSE(ImageFile::Load(missing, &error));
    EXPECT_EQ(error, "missing asset file: " + missing);
    // The failed load must also log the path as an error exactly once, besides filling in the
    // error string.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, missing), 1);

    const std::string wrong = (dir.Path() / "bad.png").string();
    // A 4 x 4 RGBA image needs 64 bytes, so 3 bytes contradict the stated size and the save has to
    // refuse.
    EXPECT_FALSE(ImageFile::SavePng(wrong, ImageRgba{4, 4, std::vector<std::uint8_t>(3)}, &error));
    EXPECT_NE(error.find(wrong), std::string::npos);
}

// Smallest handy valid image: 2 x 2 pixels of 4 bytes gives the 16 bytes, so a refused save is due
// to the target and not the pixels.
ImageRgba Tiny() { return ImageRgba{2, 2, std::vector<std::uint8_t>(16, 128)}; }

// Looks only at the direct entries of dir, which is where the tests here save their images.
bool NoTemporaryIn(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (engine::IsAtomicWriteTemporary(entry.path().filename().string())) return false;
    }
    return true;
}

TEST(ImageFileTest, APngReplacesOnlyARegularFileAndNeverWritesThroughALink) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    engine::LogCapture log;
    const fs::path outside = dir.Path() / "outside.txt";
    // The unnamed stream closes at the end of the statement, so the text is on disk before any
    // save is tried.
    std::ofstream(outside) << "not an image";
    fs::create_symlink(outside, dir.Path() / "link.png");
    // The target does not exist, so a write that followed this link would create it; the check on
    // "nowhere" below would catch that.
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling.png");
    fs::create_directory(dir.Path() / "folder.png");
    for (const char* name : {"link.png", "dangling.png", "folder.png"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(ImageFile::SavePng((dir.Path() / name).string(), Tiny(), &error));
        EXPECT_NE(error.find((dir.Path() / name).string()), std::string::npos) << error;
    }
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(outside).rdbuf()), {}), "not an image");
    EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
    // The link itself must survive too: renaming a finished file over it would leave outside.txt
    // intact yet still replace the link.
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.png"));
    EXPECT_TRUE(NoTemporaryIn(dir.Path()));
    // A regular file is replaced.
    std::ofstream(dir.Path() / "old.png") << "old";
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng((dir.Path() / "old.png").string(), Tiny(), &error)) << error;
    // The old content was the plain text "old", which is no image, so a successful load shows that
    // the new bytes took its place.
    EXPECT_TRUE(ImageFile::Load((dir.Path() / "old.png").string()));
}

// On a real file system that is full, and onto a device node made there: no success, no 0-byte
// file, nothing left behind, the device untouched.
TEST(ImageFileTest, AFullDiskOrADeviceIsAFailureNotAnEmptyFile) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    std::string why;
    // The mount keeps the full disk confined to a 64k file system of the test's own; where it
    // cannot be made, the test is skipped rather than failed.
    if (!testsupport::MountPrivateTmpfs(dir.Path(), "64k", why)) GTEST_SKIP() << "no private tmpfs here (needs root): " << why;
    engine::LogCapture log;
    const fs::path device = dir.Path() / "full-device";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    std::string error;
    EXPECT_FALSE(ImageFile::SavePng(device.string(), Tiny(), &error));
    EXPECT_NE(error.find("character device"), std::string::npos) << error;
    // The node must still be a character device, so the save neither replaced it with a regular
    // file nor removed it.
    EXPECT_EQ(engine::KindAt(device), engine::FileKind::CharacterDevice);

    // The space is used up only after the device checks, so the refusal above cannot come from a
    // full disk.
    ASSERT_TRUE(testsupport::FillFileSystem(dir.Path()));
    const fs::path png = dir.Path() / "preview.png";
    // The pixels come to 64 * 64 * 4 = 16384 bytes, matching the stated size, so the lack of space
    // is what makes this save fail.
    EXPECT_FALSE(ImageFile::SavePng(png.string(), ImageRgba{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 7)}, &error));
    EXPECT_NE(error.find(png.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(png));
    EXPECT_TRUE(NoTemporaryIn(dir.Path()));
    ::umount2(dir.Path().c_str(), MNT_DETACH);
}

}  // namespace
