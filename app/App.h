#pragma once
// The application: builds the engine with its back ends from the command line, registers the
// scenes and runs the main loop.

#include <functional>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// Called once the engine has all its back-end systems, before the first scene loads: a program
// that runs the game in its own process (a measuring tool) adds its observers here.
using EngineReadyHook = std::function<void(engine::Engine&)>;

// Runs the game; returns the process exit code.
int RunApp(const Options& options, const EngineReadyHook& onEngineReady = {});

}  // namespace app
