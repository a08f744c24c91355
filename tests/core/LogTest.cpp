// Log lines carry no raw byte of foreign input: control characters and bytes outside well-formed
// UTF-8 reach every sink escaped.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
