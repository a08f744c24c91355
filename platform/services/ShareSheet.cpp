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

ShareSheet::ShareSheet(Writer writer) : writer_(std::move(writer)) {
    if (!writer_) writer_ = WriteSdlClipboard;
}

ShareSheet* ShareSheet::Of(Engine& engine) { return engine.GetSystem<ShareSheet>(); }

bool ShareSheet::Share(const std::string& text) {
    std::string error;
    if (!writer_(text, error)) {
        Log::Warning("[ShareSheet] Could not copy the text to the clipboard: " + (error.empty() ? "unknown error" : error));
        return false;
    }
    ++shareCount_;
    lastText_ = text;
    Log::Info("[ShareSheet] Text copied to the clipboard.");
    return true;
}

}  // namespace engine
