// Level files: table sizes per maze kind, the reading rules, lazy parsing, and malformed files
// (bad removed lists, text that is not a JSON object, counts too large to build).

#include <gtest/gtest.h>

#include <string>

#include "level/LevelData.h"
#include "platform/core/Log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Table = LevelData::Table;
using Type = LevelData::Type;

// Nothing is parsed here: the file is read on the first access to a value. A test that expects log
// lines has to create its LogCapture before that access, and may do so after this call.
LevelData FromText(const std::string& text, const std::string& name = "levels/test.json") {
    return LevelData(LevelFile::FromText(name, text));
}

// Outer list count and the entry count of every list, or -1 when the table is absent.
struct Shape {
    // -1 x -1 stands for an absent table, which is different from 0 x 0, a table that is there but
    // has no lists. 1 x 0 is one list without entries.
    int outer = -1;
    int entries = -1;
};

Shape ShapeOf(const std::optional<Table>& table) {
    if (!table) return {};
    Shape s{static_cast<int>(table->size()), 0};
    // Folds all the row lengths into one number. Rows of 6, 6 and 4 give 6, 6 and then -2, and -2
    // matches no later length, so a ragged table can never equal an expected shape.
    for (const auto& row : *table) {
        if (s.entries == 0 || s.entries == static_cast<int>(row.size())) s.entries = static_cast<int>(row.size());
        else s.entries = -2;  // ragged
    }
    return s;
}

// An absent table counts as 0, which lets callers add up the tables of several kinds without
// asking which one is present.
int CountMarked(const std::optional<Table>& table) {
    int n = 0;
    if (table) {
        for (const auto& row : *table) {
            for (bool b : row) n += b ? 1 : 0;
        }
    }
    return n;
}

// EXPECT_EQ needs this comparison, and the printer below makes a failure read as "4x8" rather than
// as raw bytes. Both sit in the namespace of Shape so that gtest finds them by argument-dependent
// lookup.
bool operator==(Shape a, Shape b) { return a.outer == b.outer && a.entries == b.entries; }
std::ostream& operator<<(std::ostream& os, Shape s) { return os << s.outer << "x" << s.entries; }

struct ShapeCase {
    const char* text;
    Type type;
    // Circle and square rows fill two of the three places. The third then keeps the absent shape
    // and is not looked at for those kinds.
    Shape tables[3];  // the kind's tables in declaration order
};

// Circle tables have numInnerRings + 2 rings and numInnerRings + 1 layers of numStraightWalls
// entries: 2 and 8 give 4x8 and 3x8. A square of n = middle + 2 x outer cells has (n + 1) x (n +
// 1): 2 and 3 give 9x9. A triangle of T = inner + 3 x outer rows has T x T: 3 and 2 give 9x9. A
// size below zero gives an empty table, as with a middle size of -3.
TEST(LevelDataTest, TableSizesFollowTheCountsOfEachKind) {
    const ShapeCase cases[] = {
        {R"({"levelType": 0})", Type::Circle, {{2, 0}, {1, 0}}},
        {R"({"levelType": 0, "numInnerRings": 2, "numStraightWalls": 8})", Type::Circle, {{4, 8}, {3, 8}}},
        {R"({"levelType": 0, "numInnerRings": -1, "numStraightWalls": 6})", Type::Circle, {{1, 6}, {0, 0}}},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 3})", Type::Square, {{9, 9}, {9, 9}}},
        {R"({"levelType": 1})", Type::Square, {{1, 1}, {1, 1}}},
        {R"({"levelType": 1, "gridMiddleSize": -3})", Type::Square, {{0, 0}, {0, 0}}},
        {R"({"levelType": 2, "innerTriangleSize": 3, "numOuterTriangles": 2})", Type::Triangle, {{9, 9}, {9, 9}, {9, 9}}},
        // integers are truncated and may be given as strings
        {R"({"levelType": "2", "innerTriangleSize": 3.9, "numOuterTriangles": "1"})", Type::Triangle, {{6, 6}, {6, 6}, {6, 6}}},
        {R"({"levelType": 1.9, "gridMiddleSize": "4", "gridOuterSize": 0.5})", Type::Square, {{5, 5}, {5, 5}}},
        // keys of the other kinds are ignored
        {R"({"levelType": 1, "numInnerRings": 5, "gridMiddleSize": 1, "gridOuterSize": 1})", Type::Square, {{4, 4}, {4, 4}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.text);
        LevelData data = FromText(c.text);
        // The first access, which triggers the load. IsLoaded on the next line would still be
        // false if it were asked first, because it does not read the file.
        EXPECT_EQ(data.LevelType(), c.type);
        EXPECT_TRUE(data.IsLoaded());
        switch (c.type) {
            case Type::Circle:
                EXPECT_EQ(ShapeOf(data.RemovedCircleWalls()), c.tables[0]);
                EXPECT_EQ(ShapeOf(data.RemovedStraightWalls()), c.tables[1]);
                // Tables of the other kinds must be absent, not merely empty, since code may tell
                // the kinds apart by has_value.
                EXPECT_EQ(ShapeOf(data.RemovedVerticalWalls()), Shape{});
                EXPECT_EQ(ShapeOf(data.RemovedLeftWalls()), Shape{});
                break;
            case Type::Square:
                EXPECT_EQ(ShapeOf(data.RemovedVerticalWalls()), c.tables[0]);
                EXPECT_EQ(ShapeOf(data.RemovedHorizontalWalls()), c.tables[1]);
                EXPECT_EQ(ShapeOf(data.RemovedCircleWalls()), Shape{});
                // Matters for the last row, where the square file does contain numInnerRings: 5.
                // The key must not leak into the value.
                EXPECT_EQ(data.NumInnerRings(), 0);
                break;
            case Type::Triangle:
                EXPECT_EQ(ShapeOf(data.RemovedLeftWalls()), c.tables[0]);
                EXPECT_EQ(ShapeOf(data.RemovedRightWalls()), c.tables[1]);
                EXPECT_EQ(ShapeOf(data.RemovedBottomWalls()), c.tables[2]);
                EXPECT_EQ(ShapeOf(data.RemovedHorizontalWalls()), Shape{});
                break;
        }
        // None of these files removes a wall, so a fresh table must have all its entries false.
        // The first table of each kind is summed, the absent ones adding 0.
        EXPECT_EQ(CountMarked(data.RemovedCircleWalls()) + CountMarked(data.RemovedVerticalWalls()) +
                      CountMarked(data.RemovedLeftWalls()),
                  0);
    }
}

TEST(LevelDataTest, CountsAreReadWithTheReadingRules) {
    // Truncation goes towards zero: -2.7 becomes -2, where rounding down would give -3. The string
    // "3.99" is read as a number first and then cut to 3.
    LevelData data = FromText(R"({"levelType": 2, "innerTriangleSize": -2.7, "numOuterTriangles": "3.99"})");
    EXPECT_EQ(data.InnerTriangleSize(), -2);
    EXPECT_EQ(data.NumOuterTriangles(), 3);
    // A boolean and a word are no numbers and read as 0, without failing the file: true does not
    // become 1.
    LevelData other = FromText(R"({"levelType": 0, "numInnerRings": true, "numStraightWalls": "many"})");
    EXPECT_EQ(other.NumInnerRings(), 0);
    EXPECT_EQ(other.NumStraightWalls(), 0);
}

TEST(LevelDataTest, AnUnknownKindLoadsWithZeroCountsAndNoTables) {
    LogCapture log;
    LevelData data = FromText(R"({"levelType": 7, "numInnerRings": 2, "gridMiddleSize": 3, "innerTriangleSize": 3})");
    // The raw number is kept in the enum although it names no member. A switch over the kind must
    // therefore cope with values outside it, as the builder does by making no walls.
    EXPECT_EQ(static_cast<int>(data.LevelType()), 7);
    EXPECT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.NumInnerRings() + data.NumStraightWalls() + data.GridMiddleSize() + data.GridOuterSize() +
                  data.InnerTriangleSize() + data.NumOuterTriangles(),
              0);
    // Taking addresses works because the accessors return references to the stored optionals. All
    // seven tables are covered, so a newly added kind of table should be listed here too.
    for (const auto* t : {&data.RemovedCircleWalls(), &data.RemovedStraightWalls(), &data.RemovedVerticalWalls(),
                          &data.RemovedHorizontalWalls(), &data.RemovedLeftWalls(), &data.RemovedRightWalls(),
                          &data.RemovedBottomWalls()}) {
        EXPECT_FALSE(t->has_value());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(LevelDataTest, RemovedListsMarkTheirPairs) {
    // The list is flat, taken two numbers at a time: (0, 3), (2, 5) and (0, 3) again. The first
    // number picks the ring, the second the section. Three rings of six sections make (2, 5) the
    // very last entry, so the upper bounds are covered as well.
    LevelData data = FromText(R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 6,
        "removedCircleSections": "0_3_2_5_0_3", "removedStraightSections": "1_0"})");
    const Table& rings = *data.RemovedCircleWalls();
    EXPECT_TRUE(rings[0][3]);
    EXPECT_TRUE(rings[2][5]);
    // The count complements the direct checks: it proves that no other entry was marked, for
    // instance one with its two indices swapped.
    EXPECT_EQ(CountMarked(data.RemovedCircleWalls()), 2);  // the repeated pair has no further effect
    EXPECT_TRUE((*data.RemovedStraightWalls())[1][0]);
    EXPECT_EQ(CountMarked(data.RemovedStraightWalls()), 1);

    // Here n = 1 + 2 x 1 = 3, so the tables are 4x4 and index 3 is the last. The vertical and
    // horizontal lists must each end up in their own table.
    LevelData square = FromText(R"({"levelType": 1, "gridMiddleSize": 1, "gridOuterSize": 1,
        "removedVertSections": "3_0", "removedHorSections": "0_3_1_2"})");
    EXPECT_TRUE((*square.RemovedVerticalWalls())[3][0]);
    EXPECT_EQ(CountMarked(square.RemovedVerticalWalls()), 1);
    EXPECT_TRUE((*square.RemovedHorizontalWalls())[0][3]);
    EXPECT_TRUE((*square.RemovedHorizontalWalls())[1][2]);
    EXPECT_EQ(CountMarked(square.RemovedHorizontalWalls()), 2);

    // T = 1 + 3 x 1 = 4, so (3, 3) is the last entry. Each list marks a different pair, which
    // would expose two tables being mixed up.
    LevelData triangle = FromText(R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 1,
        "removedLeftWalls": "0_0", "removedRightWalls": "1_2", "removedBottomWalls": "3_3_2_3"})");
    EXPECT_TRUE((*triangle.RemovedLeftWalls())[0][0]);
    EXPECT_TRUE((*triangle.RemovedRightWalls())[1][2]);
    EXPECT_TRUE((*triangle.RemovedBottomWalls())[3][3]);
    EXPECT_TRUE((*triangle.RemovedBottomWalls())[2][3]);
    EXPECT_EQ(CountMarked(triangle.RemovedLeftWalls()) + CountMarked(triangle.RemovedRightWalls()) +
                  CountMarked(triangle.RemovedBottomWalls()),
              4);
}

// A list that is present but empty means the same as no list at all: no marks and no error. It
// must not be treated as a list with one empty piece, which the malformed cases below do report.
TEST(LevelDataTest, AnEmptyOrMissingRemovedListMarksNothing) {
    LogCapture log;
    LevelData empty = FromText(R"({"levelType": 0, "numInnerRings": 0, "numStraightWalls": 4, "removedCircleSections": ""})");
    LevelData missing = FromText(R"({"levelType": 0, "numInnerRings": 0, "numStraightWalls": 4})");
    EXPECT_EQ(ShapeOf(empty.RemovedCircleWalls()), (Shape{2, 4}));
    EXPECT_EQ(CountMarked(empty.RemovedCircleWalls()), 0);
    EXPECT_EQ(CountMarked(missing.RemovedCircleWalls()), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(LevelDataTest, TheFileIsReadOnceOnTheFirstReadOfAnyValue) {
    int reads = 0;
    // The reader counts its calls through a reference to reads, so the counter has to be declared
    // first to outlive the LevelData. Construction must not call it.
    LevelData data(LevelFile("levels/counted.json", [&reads]() -> std::optional<std::string> {
        ++reads;
        return std::string(R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1})");
    }));
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GridOuterSize(), 1);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.LevelType(), Type::Square);
    EXPECT_EQ(ShapeOf(data.RemovedHorizontalWalls()), (Shape{5, 5}));
    // An explicit Load after the lazy one must do nothing, so callers may force a load without
    // checking whether it has happened.
    data.Load();
    EXPECT_EQ(reads, 1);
}

// ---- malformed removed lists ----------------------------------------------------------------

struct BadListCase {
    const char* list;   // value of "removedCircleSections" in a 4-ring, 6-section circle
    const char* piece;  // what the error must quote
};

// A list is applied whole or not at all. Nearly all rows start with the valid pair 0_3, so a
// reader that marked pairs while still checking would leave one mark behind and fail the zero
// count. Valid indices here are 0 to 3 for rings and 0 to 5 for sections.
TEST(LevelDataTest, AMalformedRemovedListIsReportedAndSkippedWhileTheOtherListApplies) {
    const BadListCase cases[] = {
        {"0_3_2", "\"2\""},          // odd number of pieces
        {"0_3_x_1", "\"x\""},        // not an integer
        {"0__3_1", "\"\""},          // doubled separator: an empty piece
        {"0_3_", "\"\""},            // trailing separator (odd count, empty last piece)
        {"_0_3_1", "\"\""},          // leading separator
        {"0_3_1.5_2", "\"1.5\""},    // not a decimal integer
        {"0_3_4_0", "\"4_0\""},      // outer index past the last ring
        {"0_6", "\"0_6\""},          // entry index past the last section
        {"-1_0", "\"-1_0\""},        // negative index
        {"0_99999999999999999999", "\"99999999999999999999\""},  // too large to be an int
    };
    for (const BadListCase& c : cases) {
        SCOPED_TRACE(c.list);
        LogCapture log;
        // The bad list is spliced between two raw strings. The second list holds the last valid
        // entry of its 3x6 table and must apply although it comes after the broken one.
        LevelData data = FromText(std::string(R"({"levelType": 0, "numInnerRings": 2, "numStraightWalls": 6,
            "removedCircleSections": ")") + c.list + R"(", "removedStraightSections": "2_5"})",
                                  "levels/broken-list.json");
        EXPECT_EQ(CountMarked(data.RemovedCircleWalls()), 0);  // nothing of the bad list applied
        // The table keeps its full size with nothing marked, so the builder can still index it and
        // the maze comes out with all its ring walls.
        EXPECT_EQ(ShapeOf(data.RemovedCircleWalls()), (Shape{4, 6}));
        EXPECT_TRUE((*data.RemovedStraightWalls())[2][5]);
        EXPECT_TRUE(data.IsLoaded());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        // Reading the last line is only valid after the ASSERT above has established that one was
        // logged. The message must name the file, the key and the offending piece, as a level
        // designer needs all three to find the mistake.
        const std::string& line = log.Lines().back().text;
        EXPECT_NE(line.find("levels/broken-list.json"), std::string::npos) << line;
        EXPECT_NE(line.find("\"removedCircleSections\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.piece), std::string::npos) << line;
    }
}

TEST(LevelDataTest, APairOutsideATriangleOrSquareTableIsRefused) {
    LogCapture log;
    // The table is 4x4, so entry 4 is one past the end, and the valid pair 0_0 before it is
    // dropped along with it.
    LevelData triangle = FromText(R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 1,
        "removedBottomWalls": "0_0_3_4"})");
    EXPECT_EQ(CountMarked(triangle.RemovedBottomWalls()), 0);
    // A single cell gives n = 1 and a 2x2 table, where outer index 2 is the first one outside.
    LevelData square = FromText(R"({"levelType": 1, "gridMiddleSize": 1, "gridOuterSize": 0,
        "removedVertSections": "2_0"})");
    EXPECT_EQ(CountMarked(square.RemovedVerticalWalls()), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"removedBottomWalls\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"removedVertSections\""), 1);
}

// ---- files that are not a JSON object --------------------------------------------------------

TEST(LevelDataTest, AFileThatIsNotAJsonObjectIsReportedOnceAndReadsAsAMazeWithoutTables) {
    // A cut-off object, plain text, an array, a bare number and an empty file. The array and the
    // number are valid JSON, so a successful parse alone is not enough: the top level must be an
    // object.
    const char* texts[] = {"{\"levelType\": 1,", "not json", "[1, 2]", "3", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        LogCapture log;
        int reads = 0;
        LevelData data(LevelFile("levels/garbled.json", [&]() -> std::optional<std::string> {
            ++reads;
            return std::string(text);
        }));
        // A failed file reports kind 0, which is Circle, with zero counts. The kind therefore
        // cannot tell it from a real circle, but the missing tables can, as a circle that loads
        // within the limits has both.
        EXPECT_EQ(data.LevelType(), Type::Circle);
        EXPECT_EQ(data.NumStraightWalls(), 0);
        EXPECT_FALSE(data.RemovedCircleWalls().has_value());
        EXPECT_FALSE(data.RemovedStraightWalls().has_value());
        data.Load();
        // The failure is remembered. After five accesses and an explicit Load the reader has still
        // been called once and one error logged, while IsLoaded stays false and LoadFailed is
        // true.
        EXPECT_FALSE(data.IsLoaded());
        EXPECT_TRUE(data.LoadFailed());
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "levels/garbled.json"), 1);
    }
}

TEST(LevelDataTest, AnUnreadableFileIsReportedOnce) {
    LogCapture log;
    // The reader returns no text at all, unlike the cases above where it returns text that cannot
    // be used. The outcome must be the same, with a single error.
    LevelData data(LevelFile("levels/missing.json", [] { return std::optional<std::string>(); }));
    EXPECT_EQ(data.LevelType(), Type::Circle);
    EXPECT_FALSE(data.RemovedCircleWalls().has_value());
    EXPECT_EQ(log.Count(LogLevel::Error, "levels/missing.json"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(LevelDataTest, AContentFileThatDoesNotExistIsReportedOnce) {
    LogCapture log;
    // Goes through the real content lookup instead of a reader made for the test. The name is kept
    // even though the file does not exist, because the error message is built from it.
    LevelData data(LevelFile::FromContent("levels/no-such-level-file.json"));
    EXPECT_EQ(data.GetLevelFile().Name(), "levels/no-such-level-file.json");
    EXPECT_FALSE(data.RemovedCircleWalls().has_value());
    EXPECT_EQ(data.NumStraightWalls(), 0);
    EXPECT_TRUE(data.LoadFailed());
    EXPECT_EQ(log.Count(LogLevel::Error, "[LevelData] levels/no-such-level-file.json"), 1);
}

// ---- counts too large to build -----------------------------------------------------------------

struct LimitCase {
    const char* text;
    // Text the error must contain. It is empty for accepted files, where it is not used.
    const char* key;
    bool refused;
};

// The accepted rows sit right at the limits and the refused ones just past them: numInnerRings
// from -1 to 62, up to 360 straight walls, and a square or triangle size of 64. For the triangle,
// 4 + 3 x 20 = 64 passes and 5 + 3 x 20 = 65 does not.
TEST(LevelDataTest, CountsBeyondTheBuildLimitsAreRefused) {
    const LimitCase cases[] = {
        {R"({"levelType": 0, "numInnerRings": 62, "numStraightWalls": 64})", "", false},
        {R"({"levelType": 0, "numInnerRings": 6, "numStraightWalls": 360})", "", false},
        // Each count within its limit, but rings x sections would be a quarter of a million pieces.
        {R"({"levelType": 0, "numInnerRings": 62, "numStraightWalls": 360})", "sections", true},
        {R"({"levelType": 0, "numInnerRings": 63, "numStraightWalls": 4})", "\"numInnerRings\"", true},
        {R"({"levelType": 0, "numInnerRings": 2147483647, "numStraightWalls": 4})", "\"numInnerRings\"", true},
        {R"({"levelType": 0, "numInnerRings": -2, "numStraightWalls": 4})", "\"numInnerRings\"", true},
        {R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 361})", "\"numStraightWalls\"", true},
        {R"({"levelType": 1, "gridMiddleSize": 64, "gridOuterSize": 0})", "", false},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 32})", "\"gridOuterSize\"", true},
        {R"({"levelType": 1, "gridMiddleSize": 2147483647, "gridOuterSize": 2147483647})", "\"gridMiddleSize\"", true},
        {R"({"levelType": 2, "innerTriangleSize": 4, "numOuterTriangles": 20})", "", false},
        {R"({"levelType": 2, "innerTriangleSize": 5, "numOuterTriangles": 20})", "\"numOuterTriangles\"", true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        LevelData data = FromText(c.text, "levels/huge.json");
        data.Load();
        // A refused file still counts as loaded, in contrast to one that is not a JSON object.
        // Code that wants to build walls must ask for the tables and not rely on IsLoaded.
        EXPECT_TRUE(data.IsLoaded());
        // One table of each kind is enough, because a kind's tables are created or withheld
        // together.
        const bool hasTables = data.RemovedCircleWalls().has_value() || data.RemovedVerticalWalls().has_value() ||
                               data.RemovedLeftWalls().has_value();
        EXPECT_EQ(hasTables, !c.refused);
        EXPECT_EQ(log.Count(LogLevel::Error), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(log.Count(LogLevel::Error, "levels/huge.json"), 1);
            EXPECT_EQ(log.Count(LogLevel::Error, c.key), 1);
        }
    }
}

}  // namespace
