// The one way content files are opened: folders searched in order, absolute paths as they stand,
// bytes read whole, and no file where there is none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ContentLocator.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ContentLocator;

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ContentLocatorTest, TheFirstFolderThatHasAFileWins) {
    testsupport::TempDir first, second;
    Write(first.Path() / "levels" / "a.json", "first");
    Write(second.Path() / "levels" / "a.json", "second");
    Write(second.Path() / "sounds" / "b.wav", std::string("RIFF\0\1\2", 7));
    const ContentLocator content({first.Path(), second.Path()});

    EXPECT_EQ(content.Read("levels/a.json"), "first");
    EXPECT_EQ(content.Read("sounds/b.wav"), std::string("RIFF\0\1\2", 7));  // bytes, zeros included
    EXPECT_EQ(content.Find("sounds/b.wav"), second.Path() / "sounds" / "b.wav");
    EXPECT_TRUE(content.Exists("levels/a.json"));
}

TEST(ContentLocatorTest, AnAbsolutePathIsOpenedAsItStands) {
    testsupport::TempDir folder, elsewhere;
    Write(elsewhere.Path() / "font.ttf", "glyphs");
    const ContentLocator content({folder.Path()});
    EXPECT_EQ(content.Read((elsewhere.Path() / "font.ttf").string()), "glyphs");
}

TEST(ContentLocatorTest, NoFileIsNoFile) {
    testsupport::TempDir folder;
    Write(folder.Path() / "empty.json", "");
    std::filesystem::create_directories(folder.Path() / "levels");
    const ContentLocator content({folder.Path()});
    for (const char* missing : {"missing.json", "levels", "", "levels/"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(content.Read(missing));
        EXPECT_FALSE(content.Exists(missing));
        EXPECT_FALSE(content.Find(missing));
    }
    EXPECT_EQ(content.Read("empty.json"), "");  // an empty file is a file
}

}  // namespace

namespace {

TEST(ContentLocatorTest, TheRootIsTheFirstCandidateThatExists) {
    testsupport::TempDir top;
    const std::filesystem::path beside = top.Path() / "bin" / "content";
    const std::filesystem::path installed = top.Path() / "share" / "tumblewick" / "content";
    const std::filesystem::path generated = top.Path() / "generated";
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(generated);
    using Roots = std::vector<std::vector<std::filesystem::path>>;
    using Folders = std::vector<std::filesystem::path>;

    // Nothing beside the game: the installed folder, not the development pair after it.
    EXPECT_EQ(ContentLocator::ChooseRoot(Roots{{beside}, {installed}, {top.Path(), generated}}), Folders{installed});
    std::filesystem::create_directories(beside);
    EXPECT_EQ(ContentLocator::ChooseRoot(Roots{{beside}, {installed}}), Folders{beside});
    // A root of several folders comes whole.
    EXPECT_EQ(ContentLocator::ChooseRoot(Roots{{top.Path() / "none"}, {top.Path(), generated}}),
              (Folders{top.Path(), generated}));
    // The package's assets (an empty path) are always there; with no root at all nothing opens.
    EXPECT_EQ(ContentLocator::ChooseRoot(Roots{{std::filesystem::path()}}), Folders{std::filesystem::path()});
    EXPECT_TRUE(ContentLocator::ChooseRoot(Roots{{top.Path() / "none"}}).empty());
    EXPECT_TRUE(ContentLocator::ChooseRoot(Roots{}).empty());
}

TEST(ContentLocatorTest, TheOverlayFolderComesBeforeTheRoot) {
    testsupport::TempDir overlay;
    setenv("TUMBLEWICK_CONTENT_DIR", overlay.Path().c_str(), 1);
    const std::vector<std::filesystem::path> folders = ContentLocator::DefaultFolders();
    unsetenv("TUMBLEWICK_CONTENT_DIR");
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders.front(), overlay.Path());
    EXPECT_EQ(std::vector<std::filesystem::path>(folders.begin() + 1, folders.end()),
              ContentLocator::ChooseRoot(ContentLocator::RootCandidates()));
}

}  // namespace
