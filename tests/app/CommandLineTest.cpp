// The executable's command line: accepted forms, refused flags and values, and the exit code the
// executable gives for a refused command line.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SceneRegistry.h"
#include "tests/support/ChildProcess.h"

// POSIX leaves it to the program to declare environ; RunExecutable passes it on so that the child
// inherits this process's environment.
extern char** environ;

namespace {

using app::ParseCommandLine;

TEST(CommandLineTest, AcceptsEveryOption) {
    const auto r = ParseCommandLine({"--scene", "Main", "--headless", "--frames", "120", "--frame-time", "0.02",
                                     "--data-dir", "/tmp/d", "--size", "720x1280", "--screenshot", "out.png",
                                     "--autoplay", "3", "--physics-step", "0.005", "--seed", "4294967295",
                                     "--multisamples", "0", "--max-fps", "120", "--idle-fps", "0", "--version",
                                     "--safe-area", "0,96,12,40"});
    ASSERT_EQ(r.error, "");
    const app::Options& o = r.options;
    EXPECT_EQ(o.scene, "Main");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // Stops the test when the value is absent, because dereferencing an empty optional is
    // undefined behaviour.
    ASSERT_TRUE(o.frameTime.has_value());
    EXPECT_FLOAT_EQ(*o.frameTime, 0.02f);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.autoplayLevels, 3);
    ASSERT_TRUE(o.physicsStep.has_value());
    EXPECT_FLOAT_EQ(*o.physicsStep, 0.005f);
    // The largest 32-bit unsigned value. The refusal test holds 4294967296, one more, so together
    // they pin the upper limit.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.multisamples, 0);
    EXPECT_EQ(o.maxFps, 120);
    EXPECT_EQ(o.idleFps, 0);
    EXPECT_TRUE(o.version);
    // Four different numbers, so a parser that swapped two positions would fail here.
    EXPECT_EQ(o.safeArea, (std::array<int, 4>{0, 96, 12, 40}));
    EXPECT_FALSE(o.help);
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
    const auto r = ParseCommandLine({});
    EXPECT_EQ(r.error, "");
    // The default cannot be typed by a user: "--frames -1" is among the refused command lines
    // below, so -1 stays distinct from every given frame count.
    EXPECT_EQ(r.options.frames, -1);
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_FALSE(r.options.frameTime.has_value());
    EXPECT_EQ(r.options.multisamples, 4);
    EXPECT_EQ(r.options.maxFps, 60);
    EXPECT_EQ(r.options.idleFps, 30);
    EXPECT_FALSE(r.options.version);
    EXPECT_FALSE(r.options.safeArea.has_value());
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
}

TEST(CommandLineTest, RefusesUnknownFlagsAndBadValues) {
    // Each row is a whole command line that must produce an error. Some rows sit just past a
    // limit, as 0.1001 does against the accepted step of 0.1; others have trailing text, a missing
    // value or the wrong number of parts. The "nan" rows matter because comparisons such as nan <=
    // 0 are false, so a plain range check can let it through.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"Main"},
        {"--scene=Main"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--frames", "99999999999999999999999"},
        {"--frame-time", "-0.1"},
        {"--frame-time", "nan"},
        {"--frame-time", "inf"},
        {"--frame-time", "0.02s"},
        {"--physics-step", "0"},
        {"--physics-step", "-0.01"},
        {"--physics-step", "0.1001"},
        {"--physics-step", "0.5"},
        {"--physics-step", "nan"},
        {"--size", "720"},
        {"--size", "0x100"},
        {"--size", "720x"},
        {"--size", "100000x100"},
        {"--autoplay", "0"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--multisamples", "-1"},
        {"--multisamples", "17"},
        {"--safe-area", "0,96,0"},
        {"--safe-area", "0,96,0,0,0"},
        {"--safe-area", "0,-1,0,0"},
        {"--safe-area", "0,,0,0"},
        {"--safe-area", "0 96 0 0"},
        {"--scene", ""},
        {"--data-dir", ""},
        {"--headless", "--what"},
        {"--max-fps", "-1"},
        {"--max-fps", "1001"},
        {"--idle-fps", "thirty"},
        {"--idle-fps"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_NE(ParseCommandLine(args).error, "") << joined;
    }
    // The message has to name the offending flag, not merely be non-empty.
    EXPECT_NE(ParseCommandLine({"--bogus"}).error.find("--bogus"), std::string::npos);
    // The longest step taken is the one the whole game was played through at.
    EXPECT_EQ(ParseCommandLine({"--physics-step", "0.1"}).error, "");
}

// Runs the real executable and returns its exit status.
int RunExecutable(const std::vector<std::string>& args) {
    // Owns the strings that argv points into, so it must be complete before the pointers are taken
    // and must outlive the spawn call.
    std::vector<std::string> all{TW_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's error and standard output to /dev/null, so that its messages stay out of
    // the test log.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly. The -1 given here lies outside the 0 to 255
    // range of exit statuses, so a failed launch cannot pass for an expected result.
    if (rc != 0) return -1;
    int status = 0;
    // WEXITSTATUS is meaningful only after a normal exit; a child ended by a signal therefore also
    // gives -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(CommandLineTest, TheExecutableExitsWithTwoOnARefusedCommandLine) {
    EXPECT_EQ(RunExecutable({"--bogus"}), 2);
    EXPECT_EQ(RunExecutable({"--frames", "x"}), 2);
    // 0.2 is over the 0.1 limit while the other options are valid, so the step alone causes the
    // refusal.
    EXPECT_EQ(RunExecutable({"--physics-step", "0.2", "--headless", "--frames", "1"}), 2);
    EXPECT_EQ(RunExecutable({"--help"}), 0);
}

// --version and --help print to standard output and exit 0; the help names every scene the
// registry holds (the demo scenes included), so a new scene cannot be left out of it.
TEST(CommandLineTest, VersionAndHelpComeFromTheProjectAndTheSceneRegistry) {
    const auto version = testsupport::RunChild({TW_EXECUTABLE, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("tumblewick ") + TW_PROJECT_VERSION + "\n");

    const auto help = testsupport::RunChild({TW_EXECUTABLE, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    const std::vector<std::string> scenes = app::SceneNames();
    // Keeps the loop below from passing without checking anything if the registry came back empty.
    EXPECT_GE(scenes.size(), 5u);
    for (const std::string& scene : scenes) {
        // The line break and two spaces before the name and the space after it demand a whole
        // entry, so "render-demo" would not be satisfied by a longer name that starts with it.
        EXPECT_NE(help.output.find("\n  " + scene + " "), std::string::npos) << scene << " missing from:\n" << help.output;
    }
    EXPECT_NE(help.output.find("render-demo"), std::string::npos);
    for (const char* option : {"--version", "--max-fps", "--idle-fps", "--headless"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
