#pragma once
// Process-wide logging at information, warning and error level.
// Lines go to every installed sink; the default sink is SDL's log (SDL_LogMessage in the
// application category): logcat on Android, the standard error as "[level] message" on the desktop.
// Tests install a capturing sink (LogCapture) to check what was logged.
// A message may quote a bad file: control characters and bytes that are not UTF-8 reach the
// sinks escaped as \xNN, so no raw byte of foreign input gets into a log.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

// The text with every control character, DEL and byte outside well-formed UTF-8 written as \xNN.
std::string EscapeForLog(std::string_view text);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Adds a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Whether the default console sink (SDL's log) prints; tests silence it.
    static void SetConsoleEnabled(bool enabled);
    // Lowest level the console sink prints (information by default).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    // Number of lines logged at error level since start, for soak checks.
    static long ErrorCount();
};

// Records every line logged while it lives.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Number of lines of that level whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_ = -1;
    bool restoreConsole_ = false;
};

}  // namespace engine
