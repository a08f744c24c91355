#pragma once
// Shares a text with the system. On the desktop the text goes to the clipboard
// (SDL_SetClipboardText, which needs the video subsystem, i.e. a window); the caller shows a short
// "copied" notice when Share returns true. Reach it with ShareSheet::Of(engine) (nullptr when the
// engine has none). Tests pass their own writer so nothing touches the real clipboard.

#include <functional>
#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {

class ShareSheet : public EngineSystem {
public:
    // Puts the text on the clipboard; returns false with a reason on failure.
    using Writer = std::function<bool(const std::string& text, std::string& error)>;

    // No writer: the SDL clipboard.
    explicit ShareSheet(Writer writer = nullptr);
    static ShareSheet* Of(Engine& engine);

    // Returns at once; true when the text was handed over. A failure logs a warning with the
    // reason.
    bool Share(const std::string& text);

    int ShareCount() const { return shareCount_; }
    const std::string& LastText() const { return lastText_; }

private:
    Writer writer_;
    int shareCount_ = 0;
    std::string lastText_;
};

}  // namespace engine
