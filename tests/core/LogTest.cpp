// Log lines carry no raw byte of foreign input: control characters and bytes outside well-formed
// UTF-8 reach every sink escaped. The console is SDL's log, so lines reach logcat on a phone.

#include <gtest/gtest.h>

#include <SDL_log.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

TEST(LogTest, ControlCharactersAndBadUtf8AreEscapedAndGoodUtf8StaysAsItIs) {
    const struct {
        std::string raw, logged;
    } cases[] = {
        {"plain text [tag] 42", "plain text [tag] 42"},
        {"line\nbreak\ttab\rreturn", "line\\x0abreak\\x09tab\\x0dreturn"},
        {std::string("zero\0byte", 9), "zero\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x8e\xb2", "caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x8e\xb2"},  // é … and a die
        {"\xff\xfe", "\\xff\\xfe"},
        {"cut \xc3", "cut \\xc3"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
        {"lone \x80 continuation", "lone \\x80 continuation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(engine::EscapeForLog(c.raw), c.logged);
        engine::LogCapture log;
        engine::Log::Warning(c.raw);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.logged);
    }
}

// SDL's log is where the console lines go: each level at its priority, in the application
// category; a line longer than SDL takes at once arrives whole, in pieces cut between characters.
TEST(LogTest, TheConsoleWritesThroughSdlsLogInPiecesSdlTakesWhole) {
    struct Piece {
        int category;
        SDL_LogPriority priority;
        std::string text;
    };
    std::vector<Piece> pieces;
    const engine::LogLevel consoleLevel = engine::Log::ConsoleLevel();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    engine::Log::Info("first line");  // SDL's output is set up by the first line
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;
    SDL_LogGetOutputFunction(&previous, &previousData);
    SDL_LogSetOutputFunction(
        [](void* into, int category, SDL_LogPriority priority, const char* message) {
            static_cast<std::vector<Piece>*>(into)->push_back({category, priority, message});
        },
        &pieces);

    engine::Log::Info("info");
    engine::Log::Warning("warning");
    engine::Log::Error("error");
    std::string longLine;
    while (longLine.size() < 3 * SDL_MAX_LOG_MESSAGE) longLine += "caf\xc3\xa9 \xe2\x80\xa6 ";
    engine::Log::Info(longLine);
    SDL_LogSetOutputFunction(previous, previousData);
    engine::Log::SetConsoleLevel(consoleLevel);

    ASSERT_GE(pieces.size(), 6u);
    const SDL_LogPriority priorities[] = {SDL_LOG_PRIORITY_INFO, SDL_LOG_PRIORITY_WARN, SDL_LOG_PRIORITY_ERROR};
    const char* texts[] = {"info", "warning", "error"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pieces[i].text, texts[i]);
        EXPECT_EQ(pieces[i].priority, priorities[i]);
        EXPECT_EQ(pieces[i].category, SDL_LOG_CATEGORY_APPLICATION);
    }
    std::string joined;
    for (std::size_t i = 3; i < pieces.size(); ++i) {
        EXPECT_LT(pieces[i].text.size(), static_cast<std::size_t>(SDL_MAX_LOG_MESSAGE));
        EXPECT_EQ(engine::EscapeForLog(pieces[i].text), pieces[i].text) << "cut inside a character";
        joined += pieces[i].text;
    }
    EXPECT_EQ(joined, longLine);
}

}  // namespace
