// The real executable on a data folder: stopped by SIGTERM or SIGINT it saves as a quit does, in
// the headless mode too; a second game started on the same folder says so in one line and writes
// nothing, and the first one goes on owning it.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameProcess;

constexpr const char* kStarted = "Save file path: ";

std::vector<std::string> GameArgs(const fs::path& folder, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--scene", "Main", "--data-dir", folder.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// What the save file holds of the game and its sound switches, or a note of what is wrong with it.
std::string SavedRecords(const fs::path& folder) {
    const auto text = engine::DataFolder(folder).Read("save.json");
    if (!text) return "no save file";
    const auto doc = engine::JsonDocument::Parse(*text);
    if (!doc) return "not JSON: " + *text;
    std::string out;
    for (const char* key : {"game", "sound_manager"}) {
        if (doc->Root()[key].IsObject()) out += std::string(key) + " ";
    }
    return out;
}

class StopSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalTest, AHeadlessGameStoppedBySignalSavesAndEndsWell) {
    testsupport::TempDir dir;
    GameProcess game(TW_EXECUTABLE, GameArgs(dir.Path()));
    ASSERT_TRUE(game.Running());
    ASSERT_TRUE(game.WaitForLine(kStarted)) << game.Output();
    EXPECT_FALSE(fs::exists(dir.Path() / "save.json")) << "nothing saves before the stop";
    game.Signal(GetParam());
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_EQ(game.CountLines("saving and quitting"), 1) << game.Output();
    EXPECT_EQ(SavedRecords(dir.Path()), "game sound_manager ");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& param) { return param.param == SIGTERM ? "Term" : "Interrupt"; });

TEST(TwoGamesTest, TheSecondGameOnAFolderSaysSoOnceAndWritesNothing) {
    testsupport::TempDir dir;
    GameProcess first(TW_EXECUTABLE, GameArgs(dir.Path()));
    ASSERT_TRUE(first.WaitForLine(kStarted)) << first.Output();

    GameProcess second(TW_EXECUTABLE, GameArgs(dir.Path(), {"--frames", "10"}));
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    EXPECT_EQ(second.CountLines("Another game is using the data folder " + dir.Path().string() +
                                "; this one runs without saving."),
              1)
        << second.Output();
    EXPECT_EQ(second.CountLines("[error]"), 0) << second.Output();
    EXPECT_FALSE(fs::exists(dir.Path() / "save.json")) << "the second game wrote the save file";

    // The first game still owns the folder and saves as it ends; the next game owns it after that.
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(first.CountLines("Another game"), 0) << first.Output();
    EXPECT_EQ(SavedRecords(dir.Path()), "game sound_manager ");
    GameProcess third(TW_EXECUTABLE, GameArgs(dir.Path(), {"--frames", "2"}));
    EXPECT_EQ(third.Wait(), 0) << third.Output();
    EXPECT_EQ(third.CountLines("Another game"), 0) << third.Output();
}

}  // namespace
