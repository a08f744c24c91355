// The game out of the build, installed by cmake --install or copied as an unpacked archive would
// hold it, runs with the source tree and the build tree hidden: it finds its content from its own
// folder alone and draws the same menu as the build does, and the installed level tool reads the
// installed content. Without content it stops with a message naming the missing file and the
// folders it looked in. The install holds what a desktop needs besides: the menu entry, the
// metainfo (both pass the desktop's validators), the icons in the hicolor sizes and the licences.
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
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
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
constexpr const char* kInstalled = "Installed";
const Layout kLayouts[] = {
    {kInstalled, "bin/tumblewick", "share/tumblewick/content"},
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

// cmake --install of this build into `prefix`; false with its output in `why` when it fails.
bool Install(const fs::path& prefix, std::string& why) {
    const auto run = testsupport::RunChild({TW_CMAKE_COMMAND, "--install", TW_BINARY_DIR, "--prefix", prefix.string()});
    why = run.output;
    return run.exitCode == 0;
}

// The executable and its content placed into `top` as `layout` has them: installed by cmake, or
// copied as an unpacked archive holds them.
void CopyGame(const fs::path& top, const Layout& layout, bool withContent) {
    if (std::string(layout.name) == kInstalled) {
        std::string why;
        ASSERT_TRUE(Install(top, why)) << why;
        if (!withContent) fs::remove_all(top / layout.content);
        return;
    }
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
    ASSERT_NO_FATAL_FAILURE(CopyGame(top, layout, true));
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

    if (std::string(layout.name) == kInstalled) {
        // The level tool checks an installed level against the installed level set.
        const auto check = testsupport::RunChild({(top / "bin" / "tumblewick-level").string(), "check",
                                                  (top / layout.content / "levels" / "001-circle.json").string()});
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }
}

TEST_P(RelocatedGameTest, WithoutContentItStopsNamingTheFileAndWhereItLooked) {
    const Layout& layout = GetParam();
    const fs::path top = work.Path() / "game";
    ASSERT_NO_FATAL_FAILURE(CopyGame(top, layout, false));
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

// Width and height of a PNG file, from its header; (0, 0) when it is not one.
std::pair<unsigned, unsigned> PngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return {0, 0};
    auto big = [&](int at) {
        return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) | (unsigned{header[at + 2]} << 8) | header[at + 3];
    };
    return {big(16), big(20)};
}

TEST(InstallTest, TheInstallHoldsTheMenuEntryMetainfoIconsAndLicencesAndTheyValidate) {
    testsupport::TempDir work;
    const fs::path prefix = work.Path() / "prefix";
    std::string why;
    ASSERT_TRUE(Install(prefix, why)) << why;
    const std::string id = "com.quarrytone.tumblewick";
    const fs::path desktopFile = prefix / "share/applications" / (id + ".desktop");
    const fs::path metainfo = prefix / "share/metainfo" / (id + ".metainfo.xml");
    for (const fs::path& file : {prefix / "bin/tumblewick", prefix / "bin/tumblewick-level", desktopFile, metainfo,
                                 prefix / "share/icons/hicolor/scalable/apps" / (id + ".svg"),
                                 prefix / "share/tumblewick/content/icon.png",
                                 prefix / "share/tumblewick/content/fonts/DejaVu-fonts.txt",
                                 prefix / "share/doc/tumblewick/LICENSE", prefix / "share/doc/tumblewick/THIRD_PARTY_NOTICES.md",
                                 prefix / "share/doc/tumblewick/licenses/FreeType-FTL.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    // The sizes the hicolor theme must have (48) and the ones menus and software centres ask for.
    for (unsigned size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = prefix / "share/icons/hicolor" / folder / "apps" / (id + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    // The desktop's own validators (Debian's desktop-file-utils and appstream).
    const auto desktop = testsupport::RunChild({"desktop-file-validate", desktopFile.string()});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "") << "warnings count too";
    const auto appstream = testsupport::RunChild({"appstreamcli", "validate", "--no-net", "--explain", metainfo.string()});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
    // The metainfo's release is the project's version; the menu entry starts the installed game.
    std::ifstream in(metainfo);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(xml.find(std::string("<release version=\"") + TW_PROJECT_VERSION + "\""), std::string::npos) << xml;
    std::ifstream entry(desktopFile);
    const std::string desktopText((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
    EXPECT_NE(desktopText.find("\nExec=tumblewick\n"), std::string::npos);
    EXPECT_NE(desktopText.find("\nIcon=" + id + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RelocatedGameTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
