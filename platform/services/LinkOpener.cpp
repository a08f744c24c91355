/*
 * Checks a link before passing it to the opener, which is SDL's unless the constructor was given
 * another. Open asks IsAllowed first; a refused link is only counted and logged, an accepted one
 * is recorded and then opened.
 */
#include "platform/services/LinkOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

bool OpenWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("[LinkOpener] The system could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only `text` is lowered, so `prefix` must be given in lower case. The cast keeps bytes
        // above 0x7F from reaching tolower as negative values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The link as it may appear in a log line: control characters shown as \xNN.
std::string Printable(std::string_view url) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High half first, then low: a line feed (0x0A) becomes \x0A and cannot break the log
            // line.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

LinkOpener::LinkOpener(Opener opener) : opener_(std::move(opener)) {
    if (!opener_) opener_ = OpenWithSdl;
}

LinkOpener* LinkOpener::Of(Engine& engine) { return engine.GetSystem<LinkOpener>(); }

bool LinkOpener::IsAllowed(std::string_view url) {
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters are never part of a link
    }
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (StartsWithNoCase(url, "market://")) {
        // The prefix has 9 characters, so at least one more must follow.
        return url.size() > 9;
    } else {
        return false;
    }
    // A host must follow the scheme.
    const std::string_view after = url.substr(rest);
    const std::size_t hostEnd = after.find_first_of("/?#");
    const std::string_view host = after.substr(0, hostEnd);
    return !host.empty() && host.front() != ':' && host.front() != '@';
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        ++refused_;
        Log::Warning("[LinkOpener] Refused to open the link \"" + Printable(url) +
                     "\": only http, https and market links are opened.");
        return false;
    }
    // Recorded before the opener runs, so a link the system fails to open is listed too.
    opened_.push_back(url);
    Log::Info("[LinkOpener] Opening " + url);
    return opener_(url);
}

}  // namespace engine
