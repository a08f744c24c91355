#pragma once
// Shares a text with the system. On the desktop the text goes to the clipboard
// (SDL_SetClipboardText, which needs the video subsystem, i.e. a window) and the caller shows a
// short "copied" notice when Share returns true; on a phone the writer opens the system's share
// sheet, which speaks for itself. Route() says which, so callers know whether a notice is due.
// Reach it with ShareSheet::Of(engine) (nullptr when the engine has none). Tests pass their own
// writer so nothing touches the real clipboard.

#include <functional>
#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {

class ShareSheet : public EngineSystem {
public:
    // Hands the text over; returns false with a reason on failure.
    using Writer = std::function<bool(const std::string& text, std::string& error)>;
    enum class Route { Clipboard, SystemSheet };

    // No writer: the SDL clipboard (the route is then Clipboard whatever is given).
    explicit ShareSheet(Writer writer = nullptr, Route route = Route::Clipboard);
    static ShareSheet* Of(Engine& engine);

    // Returns at once; true when the text was handed over. A failure logs a warning with the
    // reason.
    bool Share(const std::string& text);

    Route GetRoute() const { return route_; }
    int ShareCount() const { return shareCount_; }
    const std::string& LastText() const { return lastText_; }

private:
    Writer writer_;
    Route route_;
    int shareCount_ = 0;
    std::string lastText_;
};

}  // namespace engine
