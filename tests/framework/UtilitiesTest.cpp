// The record value types and the compact JSON serialiser: key order, nesting, the JSON escapes,
// negative numbers, the quote-escaping mode, and that whatever it writes reads back.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/SaveRecord.h"
#include "framework/SaveValue.h"
#include "framework/Utilities.h"
#include "platform/core/Json.h"

namespace {

using Quarrytone::SaveRecord;
using Quarrytone::SaveValue;
using Quarrytone::Utilities;

// Builds records and values in memory, checks their own rules first, then passes them to
// Utilities::ConvertToJsonString and compares the exact text. Maps are written in insertion order,
// so the order of the Put calls in a test is part of its expected string. One test parses the
// output with engine::JsonDocument instead, because broken UTF-8 is replaced on the way and does
// not come back byte for byte. The tests share no state.
TEST(SaveRecordTest, KeepsInsertionOrderAndPutReplacesInPlace) {
    SaveRecord record;
    record.Put("zeta", 1).Put("alpha", 2).Put("mid", 3);
    record.Put("zeta", 10);  // existing key: new value, old place
    // Add refuses a key that is already present and keeps its value, so alpha still reads 2 below;
    // Put would have replaced it.
    EXPECT_FALSE(record.Add("alpha", 99));
    EXPECT_TRUE(record.Add("omega", 4));

    std::vector<std::string> keys;
    for (const auto& entry : record) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "omega"}));
    EXPECT_EQ(record.Find("zeta")->AsInt(), 10);
    EXPECT_EQ(record.Find("alpha")->AsInt(), 2);
    EXPECT_EQ(record.Find("missing"), nullptr);
}

TEST(SaveValueTest, ReadingAnotherKindGivesTheEmptyValue) {
    // The text looks like a number on purpose: reads do not convert between kinds, so "7" gives 0
    // as an int and 7 gives "" as text.
    const SaveValue text("7");
    EXPECT_EQ(text.GetKind(), SaveValue::Kind::Text);
    EXPECT_EQ(text.AsInt(), 0);
    EXPECT_FALSE(text.AsBool());
    EXPECT_TRUE(text.AsList().empty());
    EXPECT_TRUE(text.AsMap().Empty());
    EXPECT_EQ(SaveValue(7).AsText(), "");
    // A C string is text, never a boolean.
    EXPECT_EQ(SaveValue("yes").GetKind(), SaveValue::Kind::Text);
    // The cast selects the C string constructor; a null pointer becomes empty text.
    EXPECT_EQ(SaveValue(static_cast<const char*>(nullptr)).AsText(), "");
}

TEST(ConvertToJsonStringTest, WritesEachKindOfValue) {
    SaveRecord inner;
    inner.Put("b", false);
    SaveRecord nested;
    nested.Put("inner", inner).Put("empty", SaveRecord{});
    struct Case {
        const char* name;
        SaveValue value;
        std::string expected;
    };
    // Two integer rows sit at the edges: the lowest int has no positive counterpart, so negating
    // it before printing would overflow, and -9000000000 needs more than 32 bits, so narrowing
    // would change its digits.
    const Case cases[] = {
        {"true", true, "true"},
        {"false", false, "false"},
        {"zero", 0, "0"},
        {"negative", -3, "-3"},
        {"int min", std::numeric_limits<int>::min(), "-2147483648"},
        {"64-bit", static_cast<long long>(-9000000000LL), "-9000000000"},
        {"text", "ball-out", "\"ball-out\""},
        {"empty text", "", "\"\""},
        {"empty list", SaveValue::List{}, "[]"},
        {"mixed list", SaveValue::List{1, "a", true, SaveValue::List{-2}}, "[1,\"a\",true,[-2]]"},
        {"empty map", SaveRecord{}, "{}"},
        {"nested maps", nested, "{\"inner\":{\"b\":false},\"empty\":{}}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::ConvertToJsonString(c.value), c.expected) << c.name;
    }
}

TEST(ConvertToJsonStringTest, EscapesTextsAndKeysTheJsonWay) {
    struct Case {
        std::string text;
        std::string expected;  // without the surrounding quotes
    };
    // The NUL row passes its length, 7, because the plain C string constructor would stop after
    // "nul".
    const Case cases[] = {
        {"say \"hi\"", R"(say \"hi\")"},
        {"C:\\dir\\", R"(C:\\dir\\)"},
        {"a\nb\rc\td", R"(a\nb\rc\td)"},
        {"\b\f", R"(\b\f)"},
        {std::string("\x01\x1f", 2), R"(\u0001\u001f)"},
        {std::string("nul\0end", 7), R"(nul\u0000end)"},
        {"/ and \x7f stay", "/ and \x7f stay"},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB2", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB2"},  // valid UTF-8 as is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::ConvertToJsonString(SaveValue(c.text)), "\"" + c.expected + "\"") << c.expected;
        SaveRecord keyed;
        keyed.Put(c.text, 1);
        EXPECT_EQ(Utilities::ConvertToJsonString(keyed), "{\"" + c.expected + "\":1}") << c.expected;
    }
}

TEST(ConvertToJsonStringTest, WhatItWritesReadsBackIncludingBrokenUtf8) {
    SaveRecord record;
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
    // and b is one.
    record.Put("score", -19)
        .Put("quote\"key", "line\nbreak \\ \"q\"")
        .Put("broken", std::string("a\xFF" "b\xC3", 4))  // stray byte, truncated sequence
        .Put("surrogate", std::string("\xED\xA0\x80", 3))
        .Put("list", SaveValue::List{-1, "x"});
    const std::string json = Utilities::ConvertToJsonString(record);
    std::string error;
    const auto doc = engine::JsonDocument::Parse(json, &error);
    // Must be an ASSERT: Root() below needs a parsed document.
    ASSERT_TRUE(doc.has_value()) << error << " in " << json;
    const engine::JsonNode root = doc->Root();
    EXPECT_EQ(root["score"].AsInt(), -19);
    EXPECT_EQ(root["quote\"key"].AsText(), "line\nbreak \\ \"q\"");
    // One U+FFFD (EF BF BD) stands for the stray FF and one for the cut-off C3; the letters around
    // them survive.
    EXPECT_EQ(root["broken"].AsText(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    // Replacement goes byte by byte here: the three bytes of the encoded surrogate give three
    // U+FFFD, not one.
    EXPECT_EQ(root["surrogate"].AsText(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(root["list"].At(0).AsInt(), -1);
}

TEST(ConvertToJsonStringTest, QuoteEscapesApplyOnlyToTheQuotesItAdds) {
    SaveRecord record;
    record.Put("name", "a\"b").Put("n", -3).Put("list", SaveValue::List{"x"});
    // The quote inside a"b carries a single backslash in both modes; the flag only adds one to the
    // quotes around keys and texts.
    EXPECT_EQ(Utilities::ConvertToJsonString(record, true),
              R"({\"name\":\"a\"b\",\"n\":-3,\"list\":[\"x\"]})");
    EXPECT_EQ(Utilities::ConvertToJsonString(record, false), R"({"name":"a\"b","n":-3,"list":["x"]})");
}

}  // namespace
