/*
 * Spawns the program with standard output and standard error on one pipe and gathers what arrives
 * in output_. ReadSome is the only reader, called by WaitForLine and Wait, so Output and
 * CountLines know just what those have read so far. Once Wait has reaped the child it clears pid_,
 * which keeps Signal and the destructor from touching a process id that may be in use again.
 */
#include "tests/app/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

extern char** environ;

namespace testsupport {

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    // Close-on-exec leaves the child only the copies made on 1 and 2 below.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // With the parent's write end closed, reading meets the end of the output once no process
    // holds a copy.
    out_ = pipeFds[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
}

bool GameProcess::ReadSome(int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<std::size_t>(n));
    return true;
}

bool GameProcess::WaitForLine(const std::string& fragment, int failsafeSeconds) {
    while (output_.find(fragment) == std::string::npos) {
        // The time limit starts again with each read, so it bounds a silence and not the whole
        // wait.
        if (!ReadSome(failsafeSeconds * 1000)) return false;
    }
    // The whole line, up to its end.
    while (output_.find('\n', output_.find(fragment)) == std::string::npos) {
        if (!ReadSome(failsafeSeconds * 1000)) return false;
    }
    return true;
}

void GameProcess::Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
}

int GameProcess::Wait() {
    if (pid_ <= 0) return -1;
    // Reading comes before waitpid: a child blocked on a full pipe would never exit.
    while (ReadSome(-1)) {
    }
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (done <= 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int GameProcess::CountLines(const std::string& fragment) const {
    std::istringstream lines(output_);
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace testsupport
