#pragma once
// SIGINT (Ctrl+C) and SIGTERM end the game the way closing its window does: the engine hears a
// quit request at the start of the next frame, so the scene is told it pauses and then ends, and
// everything saved on a quit is saved, with or without a window. A second signal while the first
// is being handled ends the process at once (the handlers are one-shot).
//
// The previous handlers (SDL's, when it has installed its own) come back when this goes.

#include <csignal>

#include "platform/core/EngineSystem.h"

namespace app {

class StopSignals : public engine::EngineSystem {
public:
    StopSignals();
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    void PollEvents(engine::Engine& engine) override;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace app
