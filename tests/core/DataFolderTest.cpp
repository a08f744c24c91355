// Whole-file reads and atomic writes in the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::LogLevel;

class DataFolderTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    DataFolder folder{dir.Path()};
    engine::LogCapture log;
};

TEST_F(DataFolderTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    EXPECT_FALSE(folder.Read("save.json").has_value());
    EXPECT_FALSE(folder.Exists("save.json"));
    ASSERT_TRUE(folder.Write("save.json", std::string(10000, 'a')));
    ASSERT_TRUE(folder.Write("save.json", "short"));
    EXPECT_EQ(folder.Read("save.json"), "short");
    EXPECT_TRUE(folder.Exists("save.json"));
    EXPECT_FALSE(fs::exists(dir.Path() / (std::string("save.json") + std::string(engine::kTempSuffix))));
    // Text with zero bytes and no final newline comes back unchanged.
    const std::string binary("a\0b\r\n", 5);
    ASSERT_TRUE(folder.Write("blob", binary));
    EXPECT_EQ(folder.Read("blob"), binary);
}

TEST_F(DataFolderTest, WriteMakesMissingFolders) {
    DataFolder nested(dir.Path() / "a" / "b");
    ASSERT_TRUE(nested.Write("save.json", "{}"));
    EXPECT_EQ(nested.Read("save.json"), "{}");
}

TEST_F(DataFolderTest, AFailedWriteLeavesTheOldFileWholeAndSaysWhere) {
    ASSERT_TRUE(folder.Write("save.json", "old"));
    // The temporary file cannot be made: a folder stands in its place.
    const fs::path blocker = dir.Path() / (std::string("save.json") + std::string(engine::kTempSuffix));
    fs::create_directory(blocker);
    EXPECT_FALSE(folder.Write("save.json", "new"));
    EXPECT_EQ(folder.Read("save.json"), "old");
    EXPECT_EQ(log.Count(LogLevel::Error, (dir.Path() / "save.json").string()), 1);
    fs::remove(blocker);

    // The final rename cannot happen: the target is a non-empty folder. The temporary is cleaned up.
    fs::create_directories(dir.Path() / "taken" / "inside");
    EXPECT_FALSE(folder.Write("taken", "new"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken" / "inside"));
    EXPECT_FALSE(fs::exists(dir.Path() / (std::string("taken") + std::string(engine::kTempSuffix))));
}

TEST_F(DataFolderTest, StrayTemporariesAreRemovedAndNothingElse) {
    std::ofstream(dir.Path() / (std::string("save.json") + std::string(engine::kTempSuffix))) << "torn";
    std::ofstream(dir.Path() / "save.json") << "whole";
    std::ofstream(dir.Path() / std::string(engine::kTempSuffix)) << "just the suffix";
    EXPECT_EQ(folder.RemoveStrayTemporaryFiles(), 1);
    EXPECT_EQ(folder.Read("save.json"), "whole");
    EXPECT_TRUE(fs::exists(dir.Path() / std::string(engine::kTempSuffix)));
    EXPECT_EQ(DataFolder(dir.Path() / "missing").RemoveStrayTemporaryFiles(), 0);
}

TEST_F(DataFolderTest, AnExplicitFolderWinsOverTheEnvironment) {
    ::setenv("TUMBLEWICK_DATA_DIR", "/from/env", 1);
    EXPECT_EQ(engine::ResolveDataFolder("/explicit"), fs::path("/explicit"));
    EXPECT_EQ(engine::ResolveDataFolder(""), fs::path("/from/env"));
    ::unsetenv("TUMBLEWICK_DATA_DIR");
}

}  // namespace
