/*
 * Sends the child's output to a temporary file, waits for the child to end, then reads the file
 * back and deletes it. Unlike a pipe, a file needs no reader while the child runs, so waiting
 * first cannot deadlock on a full buffer.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testsupport {

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    ChildResult result;
    char outputPath[] = "/tmp/tw-child-XXXXXX";
    const int fd = mkstemp(outputPath);
    if (fd < 0) return result;

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The current environment less the names `env` sets or removes, then `env`'s settings.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool overridden = false;
        // Whole names are compared: "PATH" or "PATH=/x" drops "PATH=/bin" but keeps "PATHEXT=1".
        for (const std::string& change : env) overridden = overridden || nameOf(change) == nameOf(entry);
        if (!overridden) envStrings.push_back(entry);
    }
    for (const std::string& change : env) {
        if (change.find('=') != std::string::npos) envStrings.push_back(change);
    }
    std::vector<char*> envp;
    // These pointers reach into envStrings, which must not change from here until the spawn.
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share one open file and so one offset: neither overwrites the other's text.
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    posix_spawn_file_actions_adddup2(&actions, fd, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
    if (rc == 0) {
        int status = 0;
        // A child ended by a signal fails WIFEXITED, so exitCode stays -1 while its output is
        // still returned.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    std::ifstream in(outputPath);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    std::remove(outputPath);
    return result;
}

}  // namespace testsupport
