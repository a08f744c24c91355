#include "app/StopSignals.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace app {

namespace {
// Set by the handler, read by the frame loop: a signal handler can only reach static storage.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void RecordStopSignal(int signal) { g_stopSignal = signal; }
}  // namespace

StopSignals::StopSignals() {
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal takes the default way out
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

void StopSignals::PollEvents(engine::Engine& engine) {
    const int signal = g_stopSignal;
    if (signal == 0) return;
    g_stopSignal = 0;
    engine::Log::Info(std::string(signal == SIGINT ? "Interrupted" : "Asked to stop") + " (signal " +
                      std::to_string(signal) + "): saving and quitting.");
    engine.Input().quitRequested = true;
}

}  // namespace app
