// The content reader: one message format naming the file and the key for every kind of value,
// every fault of a file collected, the two policies, file references kept inside the content
// folder, and the colour texts.

#include <fstream>

#include <gtest/gtest.h>

#include "framework/ContentReader.h"
#include "framework/HexColour.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::ContentPolicy;
using Quarrytone::ContentReader;
using Quarrytone::ContentValue;
using Need = ContentReader::Need;

// A content folder holding levels/here.json, for file references.
class ContentReaderTest : public ::testing::Test {
protected:
    // The temporary folder member is built before this body runs, so its path can be used here.
    // The folder has to be made first, because a file stream creates no directories. The stream is
    // an unnamed temporary that closes at the end of its statement, so the file is complete on
    // disk before a test looks for it.
    ContentReaderTest() {
        std::filesystem::create_directories(dir.Path() / "levels");
        std::ofstream(dir.Path() / "levels" / "here.json") << "{}";
    }
    // No test.json is written to disk: tests using this reader hand their text to Parse, and the
    // name serves as the prefix of the messages. The locator's one root is the temporary folder,
    // so file references are looked up there.
    ContentReader Reader(ContentPolicy policy = ContentPolicy::StopTheGame) {
        return ContentReader("test.json", policy, engine::ContentLocator({dir.Path()}));
    }
    testsupport::TempDir dir;
};

// Table test: each row puts a JSON value under "v", runs one reader call on it and compares the
// whole message, so a change of wording in the reader has to be made here too.
TEST_F(ContentReaderTest, EachKindOfBadValueGivesOneMessageNamingTheFileAndTheKey) {
    // One reader call on the member "v" of {"v": <value>}; it must refuse the value.
    using Read = bool (*)(ContentReader&, const ContentValue&);
    // The lambdas capture nothing, which lets them convert to the plain function pointer type
    // Read. The value read goes into a local that is dropped; the result and the recorded fault
    // are what count.
    const Read number = [](ContentReader& r, const ContentValue& v) { float f = 0; return r.Number(v, f, 0.5, 10.0); };
    const Read integer = [](ContentReader& r, const ContentValue& v) { int i = 0; return r.Integer(v, i, 1, 10000); };
    const Read boolean = [](ContentReader& r, const ContentValue& v) { bool b = false; return r.Boolean(v, b); };
    // The last argument refuses an empty text and turns the wording into "a non-empty text".
    // Without it "" is a good value, as the next test shows.
    const Read text = [](ContentReader& r, const ContentValue& v) { std::string s; return r.Text(v, s, Need::Optional, true); };
    const Read choice = [](ContentReader& r, const ContentValue& v) {
        std::string s;
        return r.Choice(v, s, {"effect", "music"});
    };
    const Read colour = [](ContentReader& r, const ContentValue& v) { engine::Rgba c; return r.Colour(v, c); };
    // Equal lower and upper limits give the wording "a list of 2 entries"; with a lower limit
    // alone, as in longList, it becomes "at least 1 entry".
    const Read list = [](ContentReader& r, const ContentValue& v) { return r.List(v, 2, 2); };
    const Read longList = [](ContentReader& r, const ContentValue& v) { return r.List(v, 1); };
    const Read object = [](ContentReader& r, const ContentValue& v) { return r.Object(v); };
    // Two different messages come from this call. A value that is no text or leaves the content
    // folder is refused as a path: sounds/../../game.json goes one folder down and two up, ending
    // one above the root. A path that stays inside but names no file gets "a content file that
    // exists".
    const Read file = [](ContentReader& r, const ContentValue& v) { std::string s; return r.FileReference(v, s); };
    // Looking up a missing key still gives a value that knows its place, so the message can name
    // "v.inner" and say "found nothing". Need::Required is what makes the absence a fault.
    const Read required = [](ContentReader& r, const ContentValue& v) {
        float f = 0;
        return r.Number(v["inner"], f, 0.0, 1.0, Need::Required);
    };
    // The value column is raw JSON, so a text carries its own escaped quotes. Number rows sit on
    // both sides of their range: 0 and 10001 each miss 1 to 10000 by one. Lists and objects are
    // echoed without spaces, so [1, 2] is reported as [1,2].
    const struct {
        const char* value;
        Read read;
        const char* expected;
    } cases[] = {
        {"\"fast\"", number, R"(content/test.json: "v": expected a number from 0.5 to 10, found "fast")"},
        {"10.5", number, R"(content/test.json: "v": expected a number from 0.5 to 10, found 10.5)"},
        {"0.25", number, R"(content/test.json: "v": expected a number from 0.5 to 10, found 0.25)"},
        {"\"ten\"", integer, R"(content/test.json: "v": expected a whole number from 1 to 10000, found "ten")"},
        {"2.5", integer, R"(content/test.json: "v": expected a whole number from 1 to 10000, found 2.5)"},
        {"0", integer, R"(content/test.json: "v": expected a whole number from 1 to 10000, found 0)"},
        {"10001", integer, R"(content/test.json: "v": expected a whole number from 1 to 10000, found 10001)"},
        {"1", boolean, R"(content/test.json: "v": expected true or false, found 1)"},
        {"\"yes\"", boolean, R"(content/test.json: "v": expected true or false, found "yes")"},
        {"3", text, R"(content/test.json: "v": expected a non-empty text, found 3)"},
        {"\"\"", text, R"(content/test.json: "v": expected a non-empty text, found "")"},
        {"\"noise\"", choice, R"(content/test.json: "v": expected "effect" or "music", found "noise")"},
        {"\"red\"", colour, R"(content/test.json: "v": expected a colour "#rrggbb" or "#rrggbbaa", found "red")"},
        {"\"#ff800\"", colour, R"(content/test.json: "v": expected a colour "#rrggbb" or "#rrggbbaa", found "#ff800")"},
        {"\"#gg0000\"", colour, R"(content/test.json: "v": expected a colour "#rrggbb" or "#rrggbbaa", found "#gg0000")"},
        {"16711680", colour, R"(content/test.json: "v": expected a colour "#rrggbb" or "#rrggbbaa", found 16711680)"},
        {"[9]", list, R"(content/test.json: "v": expected a list of 2 entries, found [9])"},
        {"{\"a\": 1}", list, R"(content/test.json: "v": expected a list of 2 entries, found {"a":1})"},
        {"[]", longList, R"(content/test.json: "v": expected a list of at least 1 entry, found [])"},
        {"[1, 2]", object, R"(content/test.json: "v": expected an object, found [1,2])"},
        {"\"../game.json\"", file,
         R"(content/test.json: "v": expected the path of a file inside the content folder, found "../game.json")"},
        {"\"sounds/../../game.json\"", file,
         R"(content/test.json: "v": expected the path of a file inside the content folder, found "sounds/../../game.json")"},
        {"\"/etc/passwd\"", file,
         R"(content/test.json: "v": expected the path of a file inside the content folder, found "/etc/passwd")"},
        {"7", file, R"(content/test.json: "v": expected the path of a file inside the content folder, found 7)"},
        {"\"levels/nowhere.json\"", file,
         R"(content/test.json: "v": expected a content file that exists, found "levels/nowhere.json")"},
        {"{}", required, R"(content/test.json: "v.inner": expected a number from 0 to 1, found nothing)"},
        // A long value is cut short in the message.
        {"\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"", number,
         R"(content/test.json: "v": expected a number from 0.5 to 10, found "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Faults add up inside a reader, so each row needs a new one for the count of one to hold.
        ContentReader reader = Reader();
        const ContentValue root = reader.Parse("{\"v\": " + std::string(c.value) + "}");
        EXPECT_FALSE(c.read(reader, root["v"]));
        // Stops the test when the list is empty, since the next line indexes its first entry.
        ASSERT_EQ(reader.Faults().size(), 1u);
        EXPECT_EQ(reader.Faults()[0], c.expected);
    }
}

TEST_F(ContentReaderTest, GoodValuesAreReadAndAbsentOptionalOnesLeaveTheDefault) {
    ContentReader reader = Reader();
    const ContentValue root = reader.Parse(R"({"n": 2.5, "i": 40, "b": true, "t": "", "c": "music",
        "rgb": "#FF8000", "rgba": "#00000080", "l": [1, 2], "o": {}, "f": "levels/here.json"})");
    float n = 0;
    int i = 0;
    bool b = false;
    // Starting t as "x" proves that the empty text was really stored and not skipped.
    std::string t = "x", c, f;
    engine::Rgba rgb, rgba;
    EXPECT_TRUE(reader.Number(root["n"], n, 0.0, 10.0));
    EXPECT_TRUE(reader.Integer(root["i"], i, 1, 100));
    EXPECT_TRUE(reader.Boolean(root["b"], b));
    EXPECT_TRUE(reader.Text(root["t"], t));
    EXPECT_TRUE(reader.Choice(root["c"], c, {"effect", "music"}));
    EXPECT_TRUE(reader.Colour(root["rgb"], rgb));
    EXPECT_TRUE(reader.Colour(root["rgba"], rgba));
    EXPECT_TRUE(reader.List(root["l"], 2, 2));
    EXPECT_TRUE(reader.Object(root["o"]));
    EXPECT_TRUE(reader.FileReference(root["f"], f));
    EXPECT_EQ(n, 2.5f);
    EXPECT_EQ(i, 40);
    EXPECT_TRUE(b);
    EXPECT_EQ(t, "");
    EXPECT_EQ(c, "music");
    // Two hex digits make one channel: FF is 255, giving 1, and 80 is 128, giving 128/255. Six
    // digits leave alpha at 1; the eight-digit colour below takes alpha from its last pair.
    EXPECT_EQ(rgb, engine::Rgba(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(rgba, engine::Rgba(0.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(f, "levels/here.json");

    // A false result does not by itself mean a fault: an absent optional value also returns false,
    // leaves its target alone and records nothing.
    float kept = 7.0f;
    EXPECT_FALSE(reader.Number(root["absent"], kept, 0.0, 10.0));
    EXPECT_EQ(kept, 7.0f);
    EXPECT_TRUE(reader.Faults().empty());
    // Finish must clear old text in the caller's string on success, or a stale message would look
    // like a fault.
    std::string error = "stale";
    EXPECT_TRUE(reader.Finish(&error));
    EXPECT_EQ(error, "");
}

TEST_F(ContentReaderTest, AFileThatCannotBeReadAsAnObjectIsOneFault) {
    // Cut off after the colon, so parsing fails; list.json below parses well but has the wrong
    // kind of value at the top.
    std::ofstream(dir.Path() / "broken.json") << "{\"a\": ";
    std::ofstream(dir.Path() / "list.json") << "[1, 2]";
    const struct {
        const char* file;
        const char* expected;
    } cases[] = {
        {"missing.json", "content/missing.json: the file is missing or cannot be read"},
        {"broken.json", "content/broken.json: not valid JSON: "},
        {"list.json", "content/list.json: expected an object, found [1,2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ContentReader reader(c.file, ContentPolicy::StopTheGame, engine::ContentLocator({dir.Path()}));
        EXPECT_FALSE(reader.Open().IsPresent());
        ASSERT_EQ(reader.Faults().size(), 1u);
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. It is needed because the invalid JSON message goes on with further detail after
        // the colon.
        EXPECT_EQ(reader.Faults()[0].rfind(c.expected, 0), 0u) << reader.Faults()[0];
    }
}

TEST_F(ContentReaderTest, AFileThatStopsTheGameGivesOneErrorListingEveryFault) {
    engine::LogCapture log;
    ContentReader reader = Reader(ContentPolicy::StopTheGame);
    const ContentValue root = reader.Parse(R"({"count": "ten", "colour": "red", "ok": 3})");
    // count starts inside its range at 5, so a changed value would show; ok starts at 0, so the 3
    // must come from the text.
    int count = 5, ok = 0;
    engine::Rgba colour;
    std::string name;
    reader.Integer(root["count"], count, 1, 10);
    reader.Colour(root["colour"], colour);
    reader.Integer(root["ok"], ok, 1, 10);
    // The key is absent, which would pass silently if it were optional.
    reader.Text(root["name"], name, Need::Required);
    std::string error;
    EXPECT_FALSE(reader.Finish(&error));
    // Faults are joined by line breaks without a final one, in the order of the read calls above.
    EXPECT_EQ(error,
              "content/test.json: \"count\": expected a whole number from 1 to 10, found \"ten\"\n"
              "content/test.json: \"colour\": expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"red\"\n"
              "content/test.json: \"name\": expected a text, found nothing");
    EXPECT_EQ(count, 5);
    EXPECT_EQ(ok, 3);  // reading went on past the faults
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // the caller decides how the game stops

    // Logged by the caller, each fault is an error line of its own under the heading.
    ContentReader::LogFaults("The game cannot start:", error);
    // LogFaults splits the joined text again, so three faults give three lines, each repeating the
    // heading. The fixed indexes below rely on nothing having been logged earlier in this capture.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "The game cannot start: content/test.json: \"count\": expected a whole number from 1 to 10, found \"ten\"");
    EXPECT_EQ(log.Lines()[2].text, "The game cannot start: content/test.json: \"name\": expected a text, found nothing");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(ContentReaderTest, AForgivingFileWarnsOncePerFaultAndKeepsTheDefaults) {
    engine::LogCapture log;
    ContentReader reader = Reader(ContentPolicy::KeepDefaults);
    const ContentValue root = reader.Parse(R"({"speed": -4, "tint": "#12", "title": "Hi"})");
    float speed = 50.0f;
    engine::Rgba tint(0.1f, 0.2f, 0.3f);
    std::string title;
    reader.Number(root["speed"], speed, 0.0, 100.0);
    reader.Colour(root["tint"], tint);
    reader.Text(root["title"], title);
    // Under KeepDefaults the two faults become warnings and Finish still succeeds; here it is also
    // called without an error string.
    EXPECT_TRUE(reader.Finish());
    EXPECT_EQ(speed, 50.0f);
    EXPECT_EQ(tint, engine::Rgba(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(title, "Hi");
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "content/test.json: \"speed\": expected a number from 0 to 100, found -4; the default is used"),
              1);
    // The text given to Count may be just a part of the logged line, here its beginning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "content/test.json: \"tint\": expected a colour"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ContentReaderTest, UnknownKeysAreWarningsUnderBothPolicies) {
    for (const ContentPolicy policy : {ContentPolicy::StopTheGame, ContentPolicy::KeepDefaults}) {
        // Created inside the loop so that the counts start from zero for each policy.
        engine::LogCapture log;
        ContentReader reader = Reader(policy);
        const ContentValue root = reader.Parse(R"({"known": 1, "sky": {"rotaton": 30}})");
        reader.WarnUnknownKeys(root, {"known", "sky"});
        // The check covers one object at a time: the call on root accepts "sky" without looking
        // inside, so a nested object needs its own call with its own list of keys.
        reader.WarnUnknownKeys(root["sky"], {"rotation"});
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "content/test.json: unknown key \"sky.rotaton\" is ignored"), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        // An unknown key is no fault, so even StopTheGame finishes with success.
        EXPECT_TRUE(reader.Finish());
    }
}

TEST(HexColour, ColourTexts) {
    using Quarrytone::ParseHexColour;
    EXPECT_EQ(ParseHexColour("#FF8000"), engine::Rgba(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // Fully transparent black is a valid colour, so failure has to be told apart from a colour
    // whose channels are all zero.
    EXPECT_EQ(ParseHexColour("#00000000"), engine::Rgba(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ParseHexColour("#eef0f6"), engine::Rgba(238.0f / 255.0f, 240.0f / 255.0f, 246.0f / 255.0f, 1.0f));
    // Covers wrong digit counts (0, 5, 7 and 9), a missing #, and two texts of the right length
    // with a character that is no hex digit: G and a space.
    for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF8000F", "#GG0000", "#ff 000", "#ff8000ff0"}) {
        EXPECT_FALSE(ParseHexColour(bad)) << bad;
    }
}

}  // namespace
