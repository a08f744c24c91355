// The game started with no display to draw on: it says so in one line and exits with 1 instead of
// running on SDL's offscreen driver, drawing nowhere at full speed. That driver (or the dummy one)
// is used when SDL_VIDEODRIVER asks for it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kNoDisplay = "no display: set DISPLAY or use --headless";

class NoDisplayTest : public ::testing::Test {
protected:
    testsupport::ChildResult Run(const std::vector<std::string>& env) {
        return testsupport::RunChild({TW_EXECUTABLE, "--scene", "Menu", "--frames", "3", "--frame-time", "0.016",
                                      "--data-dir", dir.Path().string()},
                                     env);
    }
    testsupport::TempDir dir;
};

TEST_F(NoDisplayTest, NoDisplayNamedIsOneLineAndExitCodeOne) {
    const auto run = Run({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, std::string(kNoDisplay) + "\n");
}

TEST_F(NoDisplayTest, ADisplayThatDoesNotAnswerIsNoDisplayEither) {
    // SDL finds no X server there and would fall back on its offscreen driver.
    const auto run = Run({"DISPLAY=:1234567", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR=" + dir.Path().string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(kNoDisplay), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << "the game went on:\n" << run.output;
}

// The leak check of a sanitized build, off for this child alone: the offscreen driver loads Mesa's
// GL stack, whose libraries leak at exit and are unloaded before the report, so nothing can tell
// their leaks from ours there (the other tests check ours). The address checks stay on.
std::string WithoutLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options && *options ? std::string(options) + ":" : "") + "detect_leaks=0";
}

TEST_F(NoDisplayTest, TheOffscreenDriverRunsTheGameWhenAskedFor) {
    const auto run =
        Run({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", WithoutLeakCheck()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find(kNoDisplay), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
