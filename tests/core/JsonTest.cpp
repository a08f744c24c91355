// The JSON reader: member access, the integer, boolean and text conversions, saturation and the
// nesting limit.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/Json.h"

namespace {

using engine::JsonDocument;
using engine::JsonNode;

// Small JSON texts are parsed and read back through nodes, covering both lenient reads and strict
// parsing. Once a text is accepted, a missing member or an unsuitable value reads as zero, false
// or empty, and numbers beyond int stop at its bounds. Malformed, too deeply nested or too wide
// input is refused as a whole, with a reason. ParseOk serves the reading tests: on a refusal it
// records a failure that does not end the test and returns an empty document.
JsonDocument ParseOk(const std::string& text) {
    std::string error;
    auto doc = JsonDocument::Parse(text, &error);
    EXPECT_TRUE(doc.has_value()) << error;
    return doc ? std::move(*doc) : JsonDocument();
}

struct IntCase {
    const char* json;  // the value of member "v"
    int expected;
};

TEST(JsonTest, IntegerReadsTruncateConvertAndSaturate) {
    // Fractions are cut toward zero, so -2.9 gives -2. Text converts only if all of it is a
    // number, apart from spaces around it: " 12 " gives 12, but "12abc" gives 0, not 12.
    const IntCase cases[] = {
        {"7", 7},
        {"-7", -7},
        {"2.9", 2},
        {"-2.9", -2},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"9223372036854775807", INT_MAX},
        {"18446744073709551615", INT_MAX},  // read as an unsigned 64-bit number
        {"-9223372036854775808", INT_MIN},
        {"1e300", INT_MAX},
        {"-1e300", INT_MIN},
        {"\"42\"", 42},
        {"\" 12 \"", 12},
        {"\"-3.7\"", -3},
        {"\"99999999999\"", INT_MAX},
        {"\"12abc\"", 0},
        {"\"\"", 0},
        {"null", 0},
        {"[1]", 0},
        {"{}", 0},
    };
    for (const auto& c : cases) {
        // The value is spliced in raw, so a text case brings its own quotes, as in {"v":"42"}.
        const JsonDocument doc = ParseOk(std::string("{\"v\":") + c.json + "}");
        EXPECT_EQ(doc.Root()["v"].AsInt(), c.expected) << c.json;
    }
}

// Converting a double outside the range of int is undefined in C++, so the bounds have to be
// tested before the cast. NaN compares false with everything and needs an answer of its own, 0.
TEST(JsonTest, SaturatingTruncateHandlesTheEdges) {
    EXPECT_EQ(engine::SaturatingTruncate(2147483647.9), INT_MAX);
    EXPECT_EQ(engine::SaturatingTruncate(-2147483648.9), INT_MIN);
    EXPECT_EQ(engine::SaturatingTruncate(-0.5), 0);
    EXPECT_EQ(engine::SaturatingTruncate(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(engine::SaturatingTruncate(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(engine::SaturatingTruncate(-std::numeric_limits<double>::infinity()), INT_MIN);
}

TEST(JsonTest, BooleanAndTextReads) {
    const JsonDocument doc = ParseOk(
        R"({"t": true, "f": false, "one": 1, "zero": 0, "half": 0.5, "st": "true", "sf": "false",
            "s1": "1", "word": "yes", "name": "ball-out", "n": 42, "neg": -3, "pi": 2.5})");
    const JsonNode r = doc.Root();
    EXPECT_TRUE(r["t"].AsBool());
    EXPECT_FALSE(r["f"].AsBool());
    EXPECT_TRUE(r["one"].AsBool());
    EXPECT_FALSE(r["zero"].AsBool());
    // Truth is not taken from the integer read, which would cut 0.5 to 0 and make this false.
    EXPECT_TRUE(r["half"].AsBool());
    EXPECT_TRUE(r["st"].AsBool());
    EXPECT_FALSE(r["sf"].AsBool());
    EXPECT_TRUE(r["s1"].AsBool());
    EXPECT_FALSE(r["word"].AsBool());

    EXPECT_EQ(r["name"].AsText(), "ball-out");
    EXPECT_EQ(r["n"].AsText(), "42");
    EXPECT_EQ(r["neg"].AsText(), "-3");
    EXPECT_EQ(r["pi"].AsText(), "2.5");
    EXPECT_EQ(r["t"].AsText(), "true");
}

TEST(JsonTest, MissingMembersReadAsZeroFalseAndEmpty) {
    const JsonDocument doc = ParseOk(R"({"game": {"score": 5}, "list": [1, 2], "s": "x"})");
    const JsonNode r = doc.Root();
    EXPECT_TRUE(r.Has("game"));
    EXPECT_FALSE(r.Has("sound_manager"));
    // Six ways to miss: an absent member, a member below it, a name looked up in a string, in an
    // array and in a number, and an index equal to the size. Each gives a none node, so lookups
    // can be chained without checks in between.
    for (const JsonNode missing : {r["absent"], r["absent"]["deeper"], r["s"]["x"], r["list"]["a"], r["list"].At(2),
                                   r["game"]["score"]["x"]}) {
        EXPECT_TRUE(missing.IsNone());
        EXPECT_EQ(missing.AsInt(), 0);
        EXPECT_FALSE(missing.AsBool());
        EXPECT_EQ(missing.AsText(), "");
        EXPECT_EQ(missing.Size(), 0u);
        EXPECT_FALSE(missing.Has("x"));
    }
    EXPECT_EQ(r["game"]["score"].AsInt(), 5);
    EXPECT_EQ(r["list"].At(1).AsInt(), 2);
    EXPECT_EQ(r["list"].Size(), 2u);
    EXPECT_EQ(r.Keys(), (std::vector<std::string>{"game", "list", "s"}));
}

TEST(JsonTest, MembersKeepTheOrderOfTheText) {
    const JsonDocument doc = ParseOk(R"({"zeta": 1, "alpha": {"score": 2, "activeLevelIndex": 3}, "mid": 4})");
    // Sorted keys would put "alpha" first.
    EXPECT_EQ(doc.Root().Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(doc.Root()["alpha"].Keys(), (std::vector<std::string>{"score", "activeLevelIndex"}));
}

TEST(JsonTest, AnObjectOfMoreMembersThanTheLimitIsRefused) {
    // Every value holds three commas of its own, one of them inside a string. Two members thus
    // contain seven commas, so a limit that counted commas instead of members would refuse too
    // early.
    auto object = [](long members) {
        std::string text = "{";
        for (long i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":[1,2,\"a,b\"]";
        return text + "}";
    };
    EXPECT_TRUE(JsonDocument::Parse(object(engine::kMaxJsonMembers)).has_value());
    std::string error;
    EXPECT_FALSE(JsonDocument::Parse(object(engine::kMaxJsonMembers + 1), &error).has_value());
    EXPECT_NE(error.find("members"), std::string::npos) << error;
    // Long arrays are not objects: they stay readable.
    std::string array = "[0";
    for (long i = 1; i < 3 * engine::kMaxJsonMembers; ++i) array += ",0";
    EXPECT_TRUE(JsonDocument::Parse(array + "]").has_value());
}

TEST(JsonTest, NestingDeeperThanTheLimitIsRefused) {
    // A depth of 3 gives [[[]]].
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonDocument::Parse(nested(engine::kMaxJsonDepth)).has_value());
    std::string error;
    EXPECT_FALSE(JsonDocument::Parse(nested(engine::kMaxJsonDepth + 1), &error).has_value());
    EXPECT_NE(error.find("64"), std::string::npos) << error;
    // Far deeper input is refused just the same, without exhausting the stack.
    EXPECT_FALSE(JsonDocument::Parse(nested(1'000'000)).has_value());
    // Brackets inside strings do not count.
    const std::string inString = "{\"s\": \"" + nested(200) + "\\\"" + nested(200) + "\"}";
    // The escaped quote sits between two runs of brackets. A depth check that took it for the end
    // of the string would count the second run, 200 deep, against the limit of 64.
    EXPECT_TRUE(JsonDocument::Parse(inString).has_value());
}

TEST(JsonTest, MalformedTextIsRefusedWithAReason) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "{\"a\": 1} trailing", "\"unterminated"}) {
        // Declared inside the loop, so a message left by the previous text cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(JsonDocument::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
