// Quitting on the desktop pauses the scene first, so that what a pause saves is saved: a quit asked
// for while the events were read (the window closing) pauses before the components' step, one asked
// for during the step (the back key on a home screen) by the end of that frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DesktopControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace {

using Log = std::vector<std::string>;

class PauseRecorder : public engine::Component {
public:
    PauseRecorder(Log* into, bool quit) : log(into), quitInUpdate(quit) {}
    Log* log;
    bool quitInUpdate;
    void Update() override {
        log->push_back(GetEngine().Paused() ? "update (paused)" : "update");
        if (quitInUpdate) GetEngine().Quit(0);
    }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
};

TEST(DesktopControls, QuittingPausesTheSceneFirst) {
    const struct {
        const char* name;
        bool windowClosed;  // the quit arrives with the frame's events
        bool quitInUpdate;  // a component asks to quit during the step
        Log expected;
    } cases[] = {
        {"no quit", false, false, {"update"}},
        {"window closed", true, false, {"pause", "update (paused)"}},
        {"quit during the step", false, true, {"update", "pause"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine.AddSystem(std::make_unique<app::DesktopControls>());
        Log log;
        engine.GetScene().CreateNode("recorder")->AddComponent<PauseRecorder>(&log, c.quitInUpdate);
        engine.Input().quitRequested = c.windowClosed;
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(engine.Paused(), c.windowClosed || c.quitInUpdate);
        EXPECT_EQ(engine.QuitRequested(), c.windowClosed || c.quitInUpdate);
    }
}

}  // namespace
