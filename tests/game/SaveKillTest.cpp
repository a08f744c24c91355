// (c) The game process killed while it saves, again and again: the save file is always whole,
// and the next start reads it without falling back to a new game.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// The child: the game, saving on a simulated pause every frame while the player drags, until
// killed. After its first save it writes one byte to `ready`, so the parent kills it while it is
// saving, however slowly it starts (a sanitized build starts many times slower).
[[noreturn]] void PlayAndSaveForever(const std::filesystem::path& folder, int ready) {
    engine::Log::SetConsoleEnabled(false);
    {
        testsupport::GameRun run(folder);
        if (run.Open()) {
            for (bool told = false;; told = true) {
                run.Engine().SetPaused(true);
                run.Engine().SetPaused(false);
                if (!told) {
                    const char byte = 1;
                    if (write(ready, &byte, 1) != 1) _exit(3);
                }
                run.SpinFrame();
            }
        }
    }
    _exit(2);
}

// Waits for the child's ready byte; `failsafeSeconds` only ends the wait for a child that hangs (a
// sanitized child on a busy two-core machine can take many seconds to open the game).
bool WaitForReady(int ready, int failsafeSeconds) {
    pollfd fd{ready, POLLIN, 0};
    if (poll(&fd, 1, failsafeSeconds * 1000) != 1) return false;
    char byte = 0;
    return read(ready, &byte, 1) == 1;
}

TEST(SaveKillTest, SaveFileIsWholeWhenTheProcessIsKilledWhileSaving) {
    testsupport::TempDir dir;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMs(0, 40);
    int filesSeen = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            PlayAndSaveForever(dir.Path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);
        const bool ready = WaitForReady(pipeEnds[0], 300);
        close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << status;
        ASSERT_TRUE(ready) << "the child never saved";

        const auto text = engine::DataFolder(dir.Path()).Read("save.json");
        ASSERT_TRUE(text) << "no save file after the child's first save";
        ++filesSeen;
        auto doc = engine::JsonDocument::Parse(*text);
        ASSERT_TRUE(doc) << "torn save file: " << *text;
        const engine::JsonNode game = doc->Root()["game"];
        ASSERT_TRUE(game.IsObject()) << *text;
        for (const char* key : {"activeLevelIndex", "activeLevelObjIndex", "numSpheresTotal", "numSpheresOut", "score",
                                "numLevelsLeftTillBallIncrease"}) {
            EXPECT_TRUE(game[key].IsNumber()) << key << " in " << *text;
        }
        EXPECT_EQ(game["numSpheresTotal"].AsInt(), 15);
        EXPECT_TRUE(doc->Root()["sound_manager"].IsObject()) << *text;
    }
    EXPECT_EQ(filesSeen, 40);

    // The next start resumes from that file: no corrupt copy, no fallback to a new game.
    engine::LogCapture log;
    testsupport::GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "save.json.corrupt-1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_FALSE(engine::IsAtomicWriteTemporary(entry.path().filename().string()))
            << "stray temporary file " << entry.path();
    }
}

}  // namespace
