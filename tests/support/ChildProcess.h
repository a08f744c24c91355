#pragma once
// Runs a program (no shell) and waits for it, for tests that drive executables.

#include <string>
#include <vector>

namespace testsupport {

struct ChildResult {
    int exitCode = -1;   // -1: could not start or did not exit normally
    std::string output;  // standard output and standard error together
};

// argv[0] is the program (looked up on PATH); `env` entries "NAME=value" set a variable of the
// current environment (in place of its value there) and entries "NAME" alone remove one.
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

}  // namespace testsupport
