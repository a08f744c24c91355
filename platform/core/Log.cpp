#include "platform/core/Log.h"

#include <SDL_log.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
// Ids start at 1 and are not reused, so a stale id cannot remove a later sink.
struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    long errors = 0;
};

// Being a function-local static, the state is built on first use, so static initialisers elsewhere
// can already log.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

namespace {
// Length of the well-formed UTF-8 sequence of two or more bytes at `i`, or 0.
std::size_t MultiByteLength(std::string_view text, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, and this test also keeps the
    // reads below in bounds.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// A quick test that errs towards true: well-formed non-ASCII text also answers true, and
// EscapeForLog then returns it unchanged.
bool NeedsEscape(std::string_view text) {
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b >= 0x7F) return true;
    }
    return false;
}
}  // namespace

std::string EscapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F) {
            out += text[i++];
            continue;
        }
        // On a malformed sequence only the lead byte is escaped and scanning resumes at the next
        // one, so bytes C3 28 become \xc3 followed by "(".
        if (const std::size_t length = b >= 0x80 ? MultiByteLength(text, i) : 0; length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
        ++i;
    }
    return out;
}

namespace {
SDL_LogPriority PriorityOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return SDL_LOG_PRIORITY_INFO;
        case LogLevel::Warning: return SDL_LOG_PRIORITY_WARN;
        case LogLevel::Error: return SDL_LOG_PRIORITY_ERROR;
    }
    return SDL_LOG_PRIORITY_INFO;
}

#if !defined(__ANDROID__)
// SDL's own desktop output prefixes "INFO: "; the game's lines keep their "[info] " form on the
// standard error, which people and the tests that run the game read.
void WriteToStandardError(void* /*userdata*/, int /*category*/, SDL_LogPriority priority, const char* message) {
    const LogLevel level = priority >= SDL_LOG_PRIORITY_ERROR  ? LogLevel::Error
                           : priority >= SDL_LOG_PRIORITY_WARN ? LogLevel::Warning
                                                               : LogLevel::Info;
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message);
}
#endif

// The console is SDL's log (logcat on Android, the standard error on the desktop). SDL's output
// function is set once, before the first line.
void WriteToConsole(LogLevel level, std::string_view message) {
    static std::once_flag configured;
    std::call_once(configured, [] {
#if !defined(__ANDROID__)
        SDL_LogSetOutputFunction(WriteToStandardError, nullptr);
#endif
        SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO);
    });
    // SDL cuts a line at SDL_MAX_LOG_MESSAGE bytes (logcat at about 4 kB): a longer one goes out
    // in pieces, each cut after a whole UTF-8 character.
    constexpr std::size_t kPiece = SDL_MAX_LOG_MESSAGE - 64;
    do {
        std::size_t length = std::min(message.size(), kPiece);
        while (length < message.size() && length > 0 && (static_cast<unsigned char>(message[length]) & 0xC0) == 0x80) {
            --length;
        }
        if (length == 0) length = std::min(message.size(), kPiece);
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, PriorityOf(level), "%.*s", static_cast<int>(length),
                       message.data());
        message.remove_prefix(length);
    } while (!message.empty());
}
}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
    // Most lines are plain ASCII and pass through as they are.
    std::string escaped;
    if (NeedsEscape(raw)) escaped = EscapeForLog(raw);
    const std::string_view message = escaped.empty() ? raw : std::string_view(escaped);
    LogState& state = State();
    if (level == LogLevel::Error) ++state.errors;
    if (state.console && level >= state.consoleLevel) {
        WriteToConsole(level, message);
    }
    // Copy so that a sink may add or remove sinks while being called.
    const auto sinks = state.sinks;
    for (const auto& entry : sinks) entry.second(level, message);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    const int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return State().consoleLevel; }
long Log::ErrorCount() { return State().errors; }

LogCapture::LogCapture(bool silenceConsole) {
    // Only a capture that itself switched the console off restores it, so an inner nested capture
    // leaves it silent for the outer one.
    if (silenceConsole && State().console) {
        restoreConsole_ = true;
        Log::SetConsoleEnabled(false);
    }
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The sink holds a raw this pointer, so it must be gone before lines_ is destroyed.
    Log::RemoveSink(sinkId_);
    if (restoreConsole_) Log::SetConsoleEnabled(true);
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_) {
        // An empty fragment is found in every text, so the default argument counts all lines of
        // the level.
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
