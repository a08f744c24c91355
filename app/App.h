#pragma once
// The application: builds the engine with its back ends from the command line, registers the
// scenes and runs the main loop.

#include "app/CommandLine.h"

namespace app {

// Runs the game; returns the process exit code.
int RunApp(const Options& options);

}  // namespace app
