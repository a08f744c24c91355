/*
 * Two frame hooks share one check that turns a pending quit into a pause.
 */
#include "app/DesktopControls.h"

#include "platform/core/Engine.h"

namespace app {

namespace {

void PauseBeforeQuitting(engine::Engine& engine) {
    // The Paused test keeps the later hook from pausing again.
    if (engine.QuitRequested() && !engine.Paused()) engine.SetPaused(true);
}

}  // namespace

void DesktopControls::PreUpdate(engine::Engine& engine) { PauseBeforeQuitting(engine); }

void DesktopControls::EndFrame(engine::Engine& engine) { PauseBeforeQuitting(engine); }

}  // namespace app
