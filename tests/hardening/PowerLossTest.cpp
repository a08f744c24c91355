// Power loss: the save writer helper writes the save file and the preference file through the
// real SaveManager and PreferenceStore in a loop and is killed with SIGKILL at random moments,
// over and over. After every kill both files must hold the complete content of one round, never
// an older round than before the kill, and the next start must find no temporary file left over.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/core/DataFolder.h"
#include "platform/core/PreferenceStore.h"
#include "screens/PreferenceKeys.h"
#include "tests/hardening/SaveWriterRounds.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using Quarrytone::Tumblewick::kLevelNumPreference;

namespace fs = std::filesystem;

constexpr int kKills = 1000;

struct Helper {
    pid_t pid = -1;
    int out = -1;  // read end of its standard output
};

Helper StartHelper(const fs::path& folder) {
    Helper helper;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return helper;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string program = TW_SAVE_WRITER_HELPER;
    const std::string dir = folder.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    if (posix_spawn(&helper.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) helper.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    helper.out = pipeFds[0];
    return helper;
}

// The helper's first line, or empty when none comes within the timeout.
std::string ReadyLine(const Helper& helper) {
    std::string line;
    pollfd p{helper.out, POLLIN, 0};
    while (line.find('\n') == std::string::npos) {
        if (::poll(&p, 1, 20000) <= 0) return {};
        char buf[64];
        const ssize_t n = ::read(helper.out, buf, sizeof buf);
        if (n <= 0) return {};
        line.append(buf, static_cast<std::size_t>(n));
    }
    return line.substr(0, line.find('\n'));
}

// The round of a complete save file; -1 for anything else.
int SaveRound(const std::string& text) {
    const std::string prefix = "{\"counter\":{\"value\":";
    if (!text.starts_with(prefix)) return -1;
    int n = 0;
    try {
        n = std::stoi(text.substr(prefix.size()));
    } catch (...) {
        return -1;
    }
    return text == hardening::SaveFileOfRound(n) ? n : -1;
}

// The round of a complete preference file; -1 for anything else.
int PreferenceRound(const std::string& text) {
    std::map<std::string, int> values;
    if (!engine::PreferenceStore::Deserialize(text, values, nullptr) || !values.count(kLevelNumPreference)) return -1;
    const int n = values[kLevelNumPreference];
    return values == hardening::PreferenceRound(n) && text == engine::PreferenceStore::Serialize(values) ? n : -1;
}

TEST(PowerLossTest, KilledAtRandomMomentsDuringSavesBothFilesStayWholeAndStraysGoAtStart) {
    testsupport::TempDir dir;
    const engine::DataFolder folder(dir.Path());
    ASSERT_TRUE(folder.Write("save.json", hardening::SaveFileOfRound(0)));
    ASSERT_TRUE(folder.Write(engine::PreferenceStore::kFileName,
                             engine::PreferenceStore::Serialize(hardening::PreferenceRound(0))));

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int saveRound = 0, prefRound = 0, straysLeft = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        Helper helper = StartHelper(dir.Path());
        ASSERT_GT(helper.pid, 0) << "could not start " << TW_SAVE_WRITER_HELPER;
        const std::string ready = ReadyLine(helper);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(helper.pid, SIGKILL);
        int status = 0;
        ::waitpid(helper.pid, &status, 0);
        ::close(helper.out);
        ASSERT_EQ(ready, "ready clean") << "kill " << kill << ": a temporary file survived the start, or no start";
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the helper ended by itself";

        const auto save = folder.Read("save.json");
        const auto prefs = folder.Read(engine::PreferenceStore::kFileName);
        ASSERT_TRUE(save && prefs) << "kill " << kill << ": a file is missing";
        const int s = SaveRound(*save);
        const int p = PreferenceRound(*prefs);
        ASSERT_GE(s, saveRound) << "kill " << kill << ": torn or older save file (" << save->size() << " bytes)";
        ASSERT_GE(p, prefRound) << "kill " << kill << ": torn or older preference file: " << prefs->substr(0, 80);
        saveRound = s;
        prefRound = p;
        if (fs::exists(dir.Path() / ("save.json" + std::string(engine::kTempSuffix))) ||
            fs::exists(dir.Path() / (std::string(engine::PreferenceStore::kFileName) + std::string(engine::kTempSuffix)))) {
            ++straysLeft;
        }
    }
    // The helper did write between kills (a round is one save and one preference write).
    EXPECT_GT(saveRound, kKills / 4);
    std::printf("%d kills, %d rounds written, %d kills left a temporary file behind\n", kKills, saveRound, straysLeft);
}

}  // namespace
