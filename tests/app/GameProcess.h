#pragma once
// The game executable run as a child process (no shell), its standard error read as it comes, so
// that a test can wait for a line the game logs, send it a signal, and collect how it ended.

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class GameProcess {
public:
    // Starts `program` with `args`; Running() tells whether it started.
    GameProcess(const std::string& program, const std::vector<std::string>& args);
    ~GameProcess();  // kills and reaps a child still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Running() const { return pid_ > 0; }
    // Reads its output until a line holds `fragment`; false when the output ends first or after
    // `failsafeSeconds` (a hang, never a measure of speed).
    bool WaitForLine(const std::string& fragment, int failsafeSeconds = 300);
    void Signal(int signal) const;
    // Waits for the end and reads the rest of the output; the exit code, or -1 when it did not
    // exit normally (killed by a signal).
    int Wait();
    const std::string& Output() const { return output_; }
    // Lines of the output holding `fragment`.
    int CountLines(const std::string& fragment) const;

private:
    bool ReadSome(int timeoutMs);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

}  // namespace testsupport
