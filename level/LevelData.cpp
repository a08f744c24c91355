/*
 * Turns a level file's JSON text into the counts and removed-wall tables that describe one maze. A
 * getter triggers Load(), which reads the text and hands it to ParseLevelFile(); that picks one
 * parser by the maze kind. Each parser takes its counts, checks them against the limits, sizes its
 * tables with every entry false, and only then lets ApplyRemovedList() mark entries true. The
 * order matters, because the removed lists are checked against the table sizes. An absent table
 * therefore tells a reader that the counts were refused or nothing was parsed for that kind.
 */
#include "level/LevelData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace Quarrytone::Tumblewick {

namespace {

// A table of `outer` lists of `entries` false entries; counts below 1 give no lists / no entries.
LevelData::Table MakeTable(long long outer, long long entries) {
    // The counts arrive as long long and are cast to size_t only after the test against 1, so a
    // negative count cannot turn into a huge allocation.
    LevelData::Table table;
    if (outer < 1) return table;
    table.assign(static_cast<std::size_t>(outer), std::vector<bool>(entries < 1 ? 0 : static_cast<std::size_t>(entries), false));
    return table;
}

// A whole piece as a decimal integer (an optional sign, then digits); nullopt otherwise.
std::optional<long long> ParsePiece(std::string_view piece) {
    // from_chars accepts a minus but no plus, so the sign is stepped over here and put back at the
    // end: "+7" gives 7, "-3" gives -3.
    std::size_t start = 0;
    if (!piece.empty() && (piece[0] == '+' || piece[0] == '-')) start = 1;
    // Catches both an empty piece and a lone sign; past this point piece[0] exists.
    if (start >= piece.size()) return std::nullopt;
    for (std::size_t i = start; i < piece.size(); ++i) {
        if (piece[i] < '0' || piece[i] > '9') return std::nullopt;
    }
    // Only the digits are converted, so the value is never negative here and negating it below
    // cannot overflow.
    long long value = 0;
    const char* first = piece.data() + start;
    const char* last = piece.data() + piece.size();
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;  // too large
    return piece[0] == '-' ? -value : value;
}

std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace

LevelData::LevelData(LevelFile file) : levelFile(std::move(file)) {}

void LevelData::Error(std::string_view message) const {
    std::string line = "[LevelData] ";
    line += levelFile.Name();
    line += ": ";
    line += message;
    engine::Log::Error(line);
}

void LevelData::Load() {
    // EnsureLoaded() calls in again on every access while isLoaded is false, so the loadFailed
    // test is what keeps a bad file from being read and logged each time.
    if (isLoaded || loadFailed) return;
    const std::optional<std::string> text = levelFile.ReadText();
    if (!text) {
        Error("the level file could not be read; the level object is built without walls");
        loadFailed = true;
        return;
    }
    // A refused count or a skipped list still returns true here, so such a file ends up as loaded,
    // not as failed.
    if (!ParseLevelFile(*text)) {
        loadFailed = true;
        return;
    }
    isLoaded = true;
}

// Does not set isLoaded itself: after a direct call, the next getter still runs Load().
bool LevelData::ParseLevelFile(std::string_view contents) {
    std::string reason;
    std::optional<engine::JsonDocument> doc = engine::JsonDocument::Parse(contents, &reason);
    if (!doc) {
        Error("not valid JSON (" + reason + "); the level object is built without walls");
        return false;
    }
    const engine::JsonNode root = doc->Root();
    if (!root.IsObject()) {
        Error("the root is not a JSON object; the level object is built without walls");
        return false;
    }
    // The enum has a fixed 32-bit underlying type, so a number without an enumerator, such as 7,
    // is a valid value and reaches the default branch.
    levelType = static_cast<Type>(root["levelType"].AsInt());
    switch (levelType) {
        case Type::Circle: ParseCircleJson(root); break;
        case Type::Square: ParseSquareJson(root); break;
        case Type::Triangle: ParseTriangleJson(root); break;
        default: break;  // an unknown kind: loaded, no tables, no walls
    }
    return true;
}

// Both bounds are inclusive: with a limit of 64, 64 passes and 65 is refused. Callers without a
// lower bound pass the smallest value of the type as the minimum.
bool LevelData::CheckCount(std::string_view what, long long value, long long minimum, long long limit) {
    if (value >= minimum && value <= limit) return true;
    std::string message(what);
    message += " is ";
    message += std::to_string(value);
    message += value < minimum ? ", below " + std::to_string(minimum) : ", above the limit of " + std::to_string(limit);
    message += "; the maze is built without walls";
    Error(message);
    return false;
}

void LevelData::ParseCircleJson(const engine::JsonNode& json) {
    // Clearing first means that a refused count leaves the tables absent, even if an earlier parse
    // had filled them. The counts themselves are kept as read, so they may be out of range when
    // the tables are absent.
    removedCircleWalls.reset();
    removedStraightWalls.reset();
    numInnerRings = json["numInnerRings"].AsInt();
    numStraightWalls = json["numStraightWalls"].AsInt();
    // Widened before adding, so a count near the int maximum cannot overflow before it is checked.
    const long long rings = static_cast<long long>(numInnerRings) + 2;
    // numInnerRings -1 still has ring 0; below that there is no ring at all to index.
    if (!CheckCount("\"numInnerRings\" + 2 (the number of rings)", rings, 1, kMaxRings) ||
        !CheckCount("\"numStraightWalls\"", numStraightWalls, std::numeric_limits<int>::min(), kMaxSections) ||
        !CheckCount("rings x sections", rings * std::max(numStraightWalls, 0), 0, kMaxCircleCells)) {
        return;
    }
    removedCircleWalls = MakeTable(rings, numStraightWalls);
    // Straight walls stand between neighbouring rings, hence one list fewer: numInnerRings 3 gives
    // 5 rings and 4 lists here.
    removedStraightWalls = MakeTable(rings - 1, numStraightWalls);
    const std::string circleText = json["removedCircleSections"].AsText();
    const std::string straightText = json["removedStraightSections"].AsText();
    // An empty text must not reach ApplyRemovedList(): it would split into one empty piece and be
    // reported as an odd list.
    if (!circleText.empty()) ApplyRemovedList("removedCircleSections", circleText, *removedCircleWalls);
    if (!straightText.empty()) ApplyRemovedList("removedStraightSections", straightText, *removedStraightWalls);
}

void LevelData::ParseSquareJson(const engine::JsonNode& json) {
    removedVerticalWalls.reset();
    removedHorizontalWalls.reset();
    gridMiddleSize = json["gridMiddleSize"].AsInt();
    gridOuterSize = json["gridOuterSize"].AsInt();
    // The outer size counts on both sides of the middle: middle 4 and outer 3 give 4 + 2 x 3 = 10
    // cells per side, and tables of 11 lists with 11 entries. There is no lower bound; a negative
    // side passes and gives tables that are present but empty.
    const long long side = static_cast<long long>(gridMiddleSize) + 2LL * gridOuterSize;
    if (!CheckCount("\"gridMiddleSize\" + 2 x \"gridOuterSize\" (cells per side)", side, std::numeric_limits<long long>::min(),
                    kMaxGridSide)) {
        return;
    }
    removedVerticalWalls = MakeTable(side + 1, side + 1);
    removedHorizontalWalls = MakeTable(side + 1, side + 1);
    const std::string vertText = json["removedVertSections"].AsText();
    const std::string horText = json["removedHorSections"].AsText();
    if (!vertText.empty()) ApplyRemovedList("removedVertSections", vertText, *removedVerticalWalls);
    if (!horText.empty()) ApplyRemovedList("removedHorSections", horText, *removedHorizontalWalls);
}

void LevelData::ParseTriangleJson(const engine::JsonNode& json) {
    removedLeftWalls.reset();
    removedRightWalls.reset();
    removedBottomWalls.reset();
    innerTriangleSize = json["innerTriangleSize"].AsInt();
    numOuterTriangles = json["numOuterTriangles"].AsInt();
    // Each outer triangle adds three rows: inner size 2 with 2 outer triangles gives 2 + 3 x 2 = 8
    // rows, and three tables of 8 lists with 8 entries.
    const long long rows = static_cast<long long>(innerTriangleSize) + 3LL * numOuterTriangles;
    if (!CheckCount("\"innerTriangleSize\" + 3 x \"numOuterTriangles\" (rows)", rows, std::numeric_limits<long long>::min(),
                    kMaxGridSide)) {
        return;
    }
    removedLeftWalls = MakeTable(rows, rows);
    removedRightWalls = MakeTable(rows, rows);
    removedBottomWalls = MakeTable(rows, rows);
    const std::string leftText = json["removedLeftWalls"].AsText();
    const std::string rightText = json["removedRightWalls"].AsText();
    const std::string bottomText = json["removedBottomWalls"].AsText();
    if (!leftText.empty()) ApplyRemovedList("removedLeftWalls", leftText, *removedLeftWalls);
    if (!rightText.empty()) ApplyRemovedList("removedRightWalls", rightText, *removedRightWalls);
    if (!bottomText.empty()) ApplyRemovedList("removedBottomWalls", bottomText, *removedBottomWalls);
}

// Works in two passes, collecting checked pairs first and marking them last, so an error halfway
// through leaves the table untouched. For example, "1_2_3_4" marks [1][2] and [3][4]. The pieces
// are views into `text`, which must stay alive during the call.
void LevelData::ApplyRemovedList(std::string_view key, std::string_view text, Table& table) {
    // Split at every "_"; an empty piece still counts as a piece (and is not a number).
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('_', start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string prefix = Quoted(key) + " ";
    const std::string skipped = "; the list is skipped and its walls stay";
    // A trailing "_" also ends up here: "1_2_" splits into "1", "2" and an empty piece.
    if (pieces.size() % 2 != 0) {
        Error(prefix + "has an odd number of pieces (" + std::to_string(pieces.size()) + "); the last piece " +
              Quoted(pieces.back()) + " has no partner" + skipped);
        return;
    }
    std::vector<std::pair<std::size_t, std::size_t>> marks;
    marks.reserve(pieces.size() / 2);
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const std::optional<long long> a = ParsePiece(pieces[i]);
        const std::optional<long long> b = ParsePiece(pieces[i + 1]);
        if (!a || !b) {
            Error(prefix + "has the piece " + Quoted(!a ? pieces[i] : pieces[i + 1]) + ", which is not an integer" + skipped);
            return;
        }
        // The outer index is proved in range before table[*a] is touched. Valid indices run from 0
        // to size - 1, so 5 is refused in a table of 5 lists.
        const bool outerOk = *a >= 0 && static_cast<unsigned long long>(*a) < table.size();
        const bool entryOk = outerOk && *b >= 0 && static_cast<unsigned long long>(*b) < table[*a].size();
        if (!entryOk) {
            // MakeTable() gives all lists the same length, so the first one speaks for all; an
            // empty table has no front() to ask.
            const std::size_t entries = table.empty() ? 0 : table.front().size();
            Error(prefix + "has the pair " + Quoted(std::string(pieces[i]) + "_" + std::string(pieces[i + 1])) +
                  ", outside its table of " + std::to_string(table.size()) + " lists of " + std::to_string(entries) +
                  " entries" + skipped);
            return;
        }
        marks.emplace_back(static_cast<std::size_t>(*a), static_cast<std::size_t>(*b));
    }
    // A pair listed twice just sets the same entry again.
    for (const auto& [a, b] : marks) table[a][b] = true;
}

// The getters are not const because the first call may read the file. The table getters return
// references to members, so parsing the same kind again changes what a held reference shows. Test
// the optional before using it.
LevelData::Type LevelData::LevelType() { EnsureLoaded(); return levelType; }
int LevelData::NumInnerRings() { EnsureLoaded(); return numInnerRings; }
int LevelData::NumStraightWalls() { EnsureLoaded(); return numStraightWalls; }
const std::optional<LevelData::Table>& LevelData::RemovedCircleWalls() { EnsureLoaded(); return removedCircleWalls; }
const std::optional<LevelData::Table>& LevelData::RemovedStraightWalls() { EnsureLoaded(); return removedStraightWalls; }
int LevelData::GridMiddleSize() { EnsureLoaded(); return gridMiddleSize; }
int LevelData::GridOuterSize() { EnsureLoaded(); return gridOuterSize; }
const std::optional<LevelData::Table>& LevelData::RemovedVerticalWalls() { EnsureLoaded(); return removedVerticalWalls; }
const std::optional<LevelData::Table>& LevelData::RemovedHorizontalWalls() { EnsureLoaded(); return removedHorizontalWalls; }
int LevelData::InnerTriangleSize() { EnsureLoaded(); return innerTriangleSize; }
int LevelData::NumOuterTriangles() { EnsureLoaded(); return numOuterTriangles; }
const std::optional<LevelData::Table>& LevelData::RemovedLeftWalls() { EnsureLoaded(); return removedLeftWalls; }
const std::optional<LevelData::Table>& LevelData::RemovedRightWalls() { EnsureLoaded(); return removedRightWalls; }
const std::optional<LevelData::Table>& LevelData::RemovedBottomWalls() { EnsureLoaded(); return removedBottomWalls; }

}  // namespace Quarrytone::Tumblewick
