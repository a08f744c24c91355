// The level tool's own writes, run as a content author runs it: a level file or a preview goes
// only to a regular file or a new path (never through a link, onto a device or over a folder),
// and a write that fails (a full disk, a full standard output) ends with a non-zero exit code
// and leaves nothing half-written.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/SafeFile.h"
#include "tests/support/PrivateTmpfs.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the tool with `args`, its standard output going to `stdoutPath` and its standard error to
// `stderrPath`; the exit code, or -1.
int RunTool(std::vector<std::string> args, const fs::path& stdoutPath, const fs::path& stderrPath) {
    args.insert(args.begin(), TW_LEVEL_TOOL);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool NoTemporaryIn(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (engine::IsAtomicWriteTemporary(entry.path().filename().string())) return false;
    }
    return true;
}

std::vector<std::string> Generate(const fs::path& out) {
    std::vector<std::string> args{"generate", "square", "4", "3", "--seed", "7", "--content", TW_CONTENT_DIR};
    if (!out.empty()) args.insert(args.end(), {"-o", out.string()});
    return args;
}

class LevelToolWriteTest : public ::testing::Test {
protected:
    testsupport::TempDir logs;  // the tool's own output, on the ordinary disk
    fs::path Out() const { return logs.Path() / "stdout"; }
    fs::path Err() const { return logs.Path() / "stderr"; }
};

TEST_F(LevelToolWriteTest, OnlyARegularFileOrANewPathIsWritten) {
    testsupport::TempDir dir;
    const fs::path outside = dir.Path() / "outside.json";
    std::ofstream(outside) << "someone else's file";
    fs::create_symlink(outside, dir.Path() / "link.json");
    fs::create_directory(dir.Path() / "folder.json");
    for (const char* name : {"link.json", "folder.json"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RunTool(Generate(dir.Path() / name), Out(), Err()), 1);
        EXPECT_NE(Text(Err()).find((dir.Path() / name).string()), std::string::npos) << Text(Err());
        EXPECT_NE(RunTool({"preview", TW_CONTENT_DIR "/levels/001-circle.json", "-o", (dir.Path() / name).string(),
                           "--content", TW_CONTENT_DIR},
                          Out(), Err()),
                  0);
    }
    EXPECT_EQ(Text(outside), "someone else's file");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.json"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder.json"));

    // A new path, then the same path again: a regular file is replaced, nothing is left beside.
    const fs::path level = dir.Path() / "new.json";
    ASSERT_EQ(RunTool(Generate(level), Out(), Err()), 0) << Text(Err());
    const std::string first = Text(level);
    std::ofstream(level) << "old";
    ASSERT_EQ(RunTool(Generate(level), Out(), Err()), 0) << Text(Err());
    EXPECT_EQ(Text(level), first);
    EXPECT_TRUE(NoTemporaryIn(dir.Path()));
}

// A full disk and a device node, on a private tmpfs so that neither touches the real system.
TEST_F(LevelToolWriteTest, AFullDiskOrADeviceEndsWithAnErrorAndNoHalfFile) {
    testsupport::TempDir dir;
    std::string why;
    if (!testsupport::MountPrivateTmpfs(dir.Path(), "64k", why)) GTEST_SKIP() << "no private tmpfs here (needs root): " << why;
    const fs::path device = dir.Path() / "full-device";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    EXPECT_EQ(RunTool(Generate(device), Out(), Err()), 1);
    EXPECT_NE(Text(Err()).find("character device"), std::string::npos) << Text(Err());
    EXPECT_EQ(engine::KindAt(device), engine::FileKind::CharacterDevice);

    const fs::path kept = dir.Path() / "kept.json";
    ASSERT_EQ(RunTool(Generate(kept), Out(), Err()), 0) << Text(Err());
    const std::string whole = Text(kept);
    ASSERT_TRUE(testsupport::FillFileSystem(dir.Path()));
    EXPECT_EQ(RunTool(Generate(kept), Out(), Err()), 1);
    EXPECT_NE(Text(Err()).find("No space left on device"), std::string::npos) << Text(Err());
    EXPECT_EQ(Text(kept), whole);
    EXPECT_EQ(RunTool(Generate(dir.Path() / "new.json"), Out(), Err()), 1);
    EXPECT_FALSE(fs::exists(dir.Path() / "new.json"));
    EXPECT_EQ(RunTool({"preview", TW_CONTENT_DIR "/levels/001-circle.json", "-o", (dir.Path() / "maze.png").string(),
                       "--content", TW_CONTENT_DIR},
                      Out(), Err()),
              1);
    EXPECT_FALSE(fs::exists(dir.Path() / "maze.png"));
    EXPECT_TRUE(NoTemporaryIn(dir.Path()));
    // Standard output on the full disk: the generated level cannot arrive, and the tool says so.
    EXPECT_EQ(RunTool(Generate({}), dir.Path() / "generated.json", Err()), 1);
    EXPECT_NE(Text(Err()).find("cannot write the standard output"), std::string::npos) << Text(Err());
    ::umount2(dir.Path().c_str(), MNT_DETACH);
}

}  // namespace
