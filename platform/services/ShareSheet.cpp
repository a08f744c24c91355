/*
 * Passes a text to a writer and records the ones it accepts. The constructor settles the writer
 * and route together, and Share uses the route only to word its log lines.
 */
#include "platform/services/ShareSheet.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
bool WriteSdlClipboard(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}
}  // namespace

ShareSheet::ShareSheet(Writer writer, Route route) : writer_(std::move(writer)), route_(route) {
    if (!writer_) {
        writer_ = WriteSdlClipboard;
        // The default writer always fills the clipboard, so a different route passed in would make
        // callers skip their notice.
        route_ = Route::Clipboard;
    }
}

ShareSheet* ShareSheet::Of(Engine& engine) { return engine.GetSystem<ShareSheet>(); }

bool ShareSheet::Share(const std::string& text) {
    const bool clipboard = route_ == Route::Clipboard;
    std::string error;
    if (!writer_(text, error)) {
        Log::Warning(std::string("[ShareSheet] ") +
                     (clipboard ? "Could not copy the text to the clipboard: " : "Could not open the share sheet: ") +
                     (error.empty() ? "unknown error" : error));
        return false;
    }
    // Reached only on success, so a failed share leaves both the count and the last text
    // unchanged.
    ++shareCount_;
    lastText_ = text;
    Log::Info(clipboard ? "[ShareSheet] Text copied to the clipboard." : "[ShareSheet] Share sheet opened.");
    return true;
}

}  // namespace engine
