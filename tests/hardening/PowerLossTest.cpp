// Power loss: the save writer helper writes the save file and the preference file through the
// real SaveManager and PreferenceStore in a loop and is killed with SIGKILL at random moments,
// over and over. After every kill both files must hold the complete content of one round, never
// an older round than before the kill nor one older than the helper reported finished, and the
// next start must find no temporary file left over.
//
// Where the kills land does not depend on the machine's speed: the helper reports each round it
// finishes, and the test kills it after none or one finished round, at random, and a random part
// of one more round, as long as rounds take on this machine right now.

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
#include <optional>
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

// The helper's standard output, line by line.
class HelperOutput {
public:
    explicit HelperOutput(int fd) : fd_(fd) {}

    // The next line; nothing at the end of the output, or when no line comes for two minutes (a
    // helper that hangs; a slow one writes its lines long before).
    std::optional<std::string> Next() {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 120000) <= 0) return std::nullopt;
            char buf[256];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return std::nullopt;
            buffer_.append(buf, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
    std::string buffer_;
};

// n for the helper's line "round n"; -1 for any other line.
int FinishedRound(const std::string& line) {
    int n = -1;
    char rest = 0;
    return std::sscanf(line.c_str(), "round %d%c", &n, &rest) == 1 ? n : -1;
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
    {
        // Seeded, then let go: the helper must own the folder to write.
        engine::DataFolder seed(dir.Path());
        ASSERT_TRUE(seed.Write("save.json", hardening::SaveFileOfRound(0)));
        ASSERT_TRUE(seed.Write(engine::PreferenceStore::kFileName,
                               engine::PreferenceStore::Serialize(hardening::PreferenceRound(0))));
    }
    const engine::DataFolder folder(dir.Path());  // reads only

    using Clock = std::chrono::steady_clock;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> roundsBeforeKill(0, 1);
    std::uniform_real_distribution<double> partOfRound(0.0, 1.0);
    double roundSeconds = -1.0;  // how long a round takes now: a running average of the rounds seen
    int saveRound = 0, prefRound = 0, straysLeft = 0;
    long roundsWaitedFor = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        Helper helper = StartHelper(dir.Path());
        ASSERT_GT(helper.pid, 0) << "could not start " << TW_SAVE_WRITER_HELPER;
        HelperOutput output(helper.out);
        const std::string ready = output.Next().value_or("");
        // The first helper runs a round, to time it; each later one none or one, at random.
        const int drawn = roundsBeforeKill(rng);
        const int waitRounds = roundSeconds < 0.0 ? 1 : drawn;
        int finished = prefRound;  // the last round whose two files are known to be in place
        int reported = 0;
        Clock::time_point last = Clock::now();
        for (; reported < waitRounds; ++reported) {
            const auto line = output.Next();
            if (!line) break;
            const Clock::time_point now = Clock::now();
            const double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            roundSeconds = roundSeconds < 0.0 ? seconds : 0.8 * roundSeconds + 0.2 * seconds;
            ASSERT_GT(FinishedRound(*line), finished) << "kill " << kill << ": unexpected line from the helper: " << *line;
            finished = FinishedRound(*line);
        }
        const double part = partOfRound(rng);
        std::this_thread::sleep_for(std::chrono::duration<double>(part * std::max(roundSeconds, 0.0)));
        ::kill(helper.pid, SIGKILL);
        int status = 0;
        ::waitpid(helper.pid, &status, 0);
        // The rounds it finished between the last one read and the kill.
        while (const auto line = output.Next()) {
            if (FinishedRound(*line) > finished) finished = FinishedRound(*line);
        }
        ::close(helper.out);
        ASSERT_EQ(ready, "ready clean") << "kill " << kill << ": a temporary file survived the start, or no start";
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the helper ended by itself";
        ASSERT_EQ(reported, waitRounds) << "kill " << kill << ": the helper stopped reporting rounds";
        roundsWaitedFor += waitRounds;

        const auto save = folder.Read("save.json");
        const auto prefs = folder.Read(engine::PreferenceStore::kFileName);
        ASSERT_TRUE(save && prefs) << "kill " << kill << ": a file is missing";
        const int s = SaveRound(*save);
        const int p = PreferenceRound(*prefs);
        ASSERT_GE(s, saveRound) << "kill " << kill << ": torn or older save file (" << save->size() << " bytes)";
        ASSERT_GE(p, prefRound) << "kill " << kill << ": torn or older preference file: " << prefs->substr(0, 80);
        // A finished round is in both files; a round writes the save file first, then the preferences.
        ASSERT_GE(p, finished) << "kill " << kill << ": round " << finished << " was reported finished";
        ASSERT_LE(p, s) << "kill " << kill << ": preferences of a round whose save file was not written";
        saveRound = s;
        prefRound = p;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            if (engine::IsAtomicWriteTemporary(entry.path().filename().string())) {
                ++straysLeft;
                break;
            }
        }
    }
    // The helper did write between kills: at least the rounds waited for (a round is one save and
    // one preference write), however fast or slow the machine is.
    EXPECT_GE(saveRound, roundsWaitedFor);
    std::printf("%d kills, %d rounds written (%ld waited for), %d kills left a temporary file behind; "
                "a round took %.2f ms at the end\n",
                kKills, saveRound, roundsWaitedFor, straysLeft, roundSeconds * 1000.0);
}

}  // namespace
