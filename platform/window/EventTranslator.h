#pragma once
// Turns SDL events into the engine's input state and application events, without a window
// (so that tests can feed it synthetic events):
//  - mouse button 0 (left) or the first touch drives the primary pointer; a second finger is
//    ignored until the first lifts; touch-synthesised mouse events are ignored;
//  - Escape and the Android back key (SDL_SCANCODE_AC_BACK) set backPressed when they go down;
//  - the desktop keys of InputState (arrows, A, D, F11, Enter, Alt, Escape) are tracked;
//  - SDL_QUIT sets quitRequested;
//  - the app going to the background (SDL_APP_WILLENTERBACKGROUND, window minimised or hidden)
//    and returning (SDL_APP_DIDENTERFOREGROUND, window restored or shown) are reported as pause
//    changes; F11 or Alt+Enter as a full-screen toggle;
//  - SDL_APP_LOWMEMORY as a request to free caches, SDL_RENDER_DEVICE_RESET (SDL made a new GL
//    context in place of one lost in the background) as a graphics reset.

#include <optional>

#include "platform/core/InputState.h"
#include "platform/window/PointerMapping.h"

union SDL_Event;

namespace engine {

struct TranslatedEvent {
    std::optional<bool> paused;   // set: the app paused (true) or resumed (false)
    bool toggleFullscreen = false;
    bool resized = false;         // the window or its drawable changed size
    bool lowMemory = false;       // the system wants memory back
    bool graphicsReset = false;   // the GL context may have been replaced
};

class EventTranslator {
public:
    TranslatedEvent Apply(const SDL_Event& event, const WindowMetrics& metrics, InputState& input);

private:
    long long touchFinger_ = -1;  // the finger acting as the pointer, -1 when none
    bool touchActive_ = false;
};

}  // namespace engine
