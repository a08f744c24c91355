// The game copied out of the build, as an install or an unpacked archive would hold it, runs with
// the source tree and the build tree hidden: it finds its content from its own folder alone and
// draws the same menu as the build does. Without content it stops with a message naming the
// missing file and the folders it looked in.
//
// The trees are hidden by mounting empty file systems over them in a mount namespace of this test
// process only (tests/hardening does the same for data folders); where that is not allowed the
// test is skipped.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/ImageFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    const char* executable;  // relative to the copy's top folder
    const char* content;
};

// An install (cmake --install: bin/ and share/) and an unpacked game (content beside it).
const Layout kLayouts[] = {
    {"Installed", "bin/tumblewick", "share/tumblewick/content"},
    {"Unpacked", "tumblewick", "content"},
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

// This process's own mount namespace, as root of it: directly when privileged, else inside a new
// user namespace mapping this user to root (which keeps its access to the X display's files).
bool EnterPrivateMountNamespace(std::string& why) {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteFile("/proc/self/setgroups", "deny") ||
            !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            why = std::strerror(errno);
            return false;
        }
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool Inside(const fs::path& path, const fs::path& folder) {
    const std::string p = fs::weakly_canonical(path).string() + "/";
    const std::string f = fs::weakly_canonical(folder).string() + "/";
    return p.compare(0, f.size(), f) == 0;
}

// Covers the build tree and the source tree with empty file systems.
bool HideTrees(std::string& why) {
    const fs::path source = TW_SOURCE_DIR;
    const fs::path build = TW_BINARY_DIR;
    std::vector<fs::path> hidden;
    if (!Inside(build, source)) hidden.push_back(build);
    hidden.push_back(source);
    for (const fs::path& folder : hidden) {
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=4k") != 0) {
            why = "cannot hide " + folder.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// The executable and its content, copied into `top` as `layout` places them.
void CopyGame(const fs::path& top, const Layout& layout, bool withContent) {
    const fs::path executable = top / layout.executable;
    fs::create_directories(executable.parent_path());
    fs::copy_file(TW_EXECUTABLE, executable);
    if (!withContent) return;
    const fs::path content = top / layout.content;
    fs::create_directories(content);
    fs::copy(fs::path(TW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    fs::copy(fs::path(TW_BINARY_DIR) / "generated" / "content", content,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
}

std::vector<std::string> MenuRun(const std::string& executable, const fs::path& work, const std::string& name) {
    return {executable,  "--scene", "Menu", "--frames", "3",  "--frame-time", "0.016", "--seed", "5",
            "--data-dir", (work / (name + "-data")).string(), "--screenshot", (work / (name + ".png")).string()};
}

class RelocatedGameTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    }
    testsupport::TempDir work;
};

TEST_P(RelocatedGameTest, RunsFromItsOwnFolderWithTheTreesHidden) {
    const Layout& layout = GetParam();
    const fs::path top = work.Path() / "game";
    CopyGame(top, layout, true);
    const std::string executable = (top / layout.executable).string();

    // The menu as the build itself draws it, first, to compare with.
    const auto reference = testsupport::RunChild(MenuRun(TW_EXECUTABLE, work.Path(), "reference"));
    ASSERT_EQ(reference.exitCode, 0) << reference.output;

    std::string why;
    if (!EnterPrivateMountNamespace(why)) GTEST_SKIP() << "no private mount namespace here: " << why;
    ASSERT_TRUE(HideTrees(why)) << why;
    ASSERT_FALSE(fs::exists(fs::path(TW_SOURCE_DIR) / "content" / "game.json"));
    ASSERT_FALSE(fs::exists(fs::path(TW_BINARY_DIR) / "generated" / "content"));
    ASSERT_EQ(::chdir(work.Path().c_str()), 0);  // the working folder was in the build tree

    const auto menu = testsupport::RunChild(MenuRun(executable, work.Path(), "relocated"));
    ASSERT_EQ(menu.exitCode, 0) << menu.output;
    const std::string content = fs::weakly_canonical(top / layout.content).string();
    EXPECT_NE(menu.output.find("Content folder: " + content), std::string::npos) << menu.output;
    EXPECT_EQ(menu.output.find("[error]"), std::string::npos) << menu.output;
    EXPECT_EQ(menu.output.find("[warning]"), std::string::npos) << menu.output;
    // Fonts, palette, menu texts, the decoration: the same picture as the build's.
    const auto expected = engine::ImageFile::Load((work.Path() / "reference.png").string());
    const auto relocated = engine::ImageFile::Load((work.Path() / "relocated.png").string());
    ASSERT_TRUE(expected && relocated);
    EXPECT_EQ(relocated->width, expected->width);
    EXPECT_EQ(relocated->height, expected->height);
    EXPECT_TRUE(relocated->pixels == expected->pixels) << "the relocated menu differs from the build's";

    // The game scene: levels, skies, sounds.
    const auto game = testsupport::RunChild({executable, "--scene", "Main", "--frames", "30", "--frame-time", "0.016",
                                             "--data-dir", (work.Path() / "game-data").string()});
    EXPECT_EQ(game.exitCode, 0) << game.output;
    EXPECT_EQ(game.output.find("[error]"), std::string::npos) << game.output;
    EXPECT_EQ(game.output.find("[warning]"), std::string::npos) << game.output;
}

TEST_P(RelocatedGameTest, WithoutContentItStopsNamingTheFileAndWhereItLooked) {
    const Layout& layout = GetParam();
    const fs::path top = work.Path() / "game";
    CopyGame(top, layout, false);
    std::string why;
    if (!EnterPrivateMountNamespace(why)) GTEST_SKIP() << "no private mount namespace here: " << why;
    ASSERT_TRUE(HideTrees(why)) << why;
    ASSERT_EQ(::chdir(work.Path().c_str()), 0);

    const auto run = testsupport::RunChild({(top / layout.executable).string(), "--scene", "Main", "--frames", "3",
                                            "--frame-time", "0.016", "--data-dir", (work.Path() / "data").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("The game cannot start"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("content/game.json"), std::string::npos) << run.output;
    const std::string looked = "Content folder: none of " + (fs::weakly_canonical(top / layout.executable).parent_path() / "content").string();
    EXPECT_NE(run.output.find(looked), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Layouts, RelocatedGameTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
