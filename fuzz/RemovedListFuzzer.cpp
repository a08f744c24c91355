// Fuzz target: the removed-list reader of the level files. The first three bytes pick the maze
// kind, the list's key and the counts; the rest is the list's text, placed in a level file. The
// resulting table is compared with a plain reference reading: a well-formed list marks exactly
// its pairs, a malformed one marks nothing, and the table never changes its shape.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelData.h"
#include "platform/core/Log.h"

namespace {

using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelFile;
using Table = LevelData::Table;

void Require(bool condition) {
    if (!condition) std::abort();
}

struct Key {
    int kind;
    const char* name;
    const std::optional<Table>& (LevelData::*table)();
};

const Key kKeys[] = {
    {0, "removedCircleSections", &LevelData::RemovedCircleWalls},
    {0, "removedStraightSections", &LevelData::RemovedStraightWalls},
    {1, "removedVertSections", &LevelData::RemovedVerticalWalls},
    {1, "removedHorSections", &LevelData::RemovedHorizontalWalls},
    {2, "removedLeftWalls", &LevelData::RemovedLeftWalls},
    {2, "removedRightWalls", &LevelData::RemovedRightWalls},
    {2, "removedBottomWalls", &LevelData::RemovedBottomWalls},
};

// A piece as an index: optional sign, at least one digit, nothing else; nullopt otherwise or when
// it is too large to be an index of any table.
std::optional<long long> ReferencePiece(std::string_view piece) {
    bool negative = false;
    if (!piece.empty() && (piece[0] == '+' || piece[0] == '-')) {
        negative = piece[0] == '-';
        piece.remove_prefix(1);
    }
    if (piece.empty()) return std::nullopt;
    for (char ch : piece) {
        if (ch < '0' || ch > '9') return std::nullopt;
    }
    while (piece.size() > 1 && piece[0] == '0') piece.remove_prefix(1);
    if (piece.size() > 9) return negative ? -1 : 1000000000LL;  // outside every table either way
    const long long value = std::stoll(std::string(piece));
    return negative ? -value : value;
}

// The table that reading `text` into an all-false `table` must give.
Table ReferenceApply(const std::string& text, Table table) {
    if (text.empty()) return table;
    std::vector<std::string_view> pieces;
    std::string_view rest(text);
    for (;;) {
        const std::size_t cut = rest.find('_');
        pieces.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    if (pieces.size() % 2 != 0) return table;
    Table marked = table;
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const auto a = ReferencePiece(pieces[i]);
        const auto b = ReferencePiece(pieces[i + 1]);
        if (!a || !b) return table;
        if (*a < 0 || *a >= static_cast<long long>(marked.size())) return table;
        auto& list = marked[static_cast<std::size_t>(*a)];
        if (*b < 0 || *b >= static_cast<long long>(list.size())) return table;
        list[static_cast<std::size_t>(*b)] = true;
    }
    return marked;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 3) return 0;
    const Key& key = kKeys[bytes[0] % std::size(kKeys)];
    // Counts from -2 to 9: small enough for the reference, and negative ones give empty tables.
    const int countA = bytes[1] % 12 - 2;
    const int countB = bytes[2] % 12 - 2;
    const std::string text(reinterpret_cast<const char*>(bytes) + 3, size - 3);

    nlohmann::json file = {{"levelType", key.kind}, {key.name, text}};
    switch (key.kind) {
        case 0: file["numInnerRings"] = countA; file["numStraightWalls"] = countB; break;
        case 1: file["gridMiddleSize"] = countA; file["gridOuterSize"] = countB % 3; break;
        default: file["innerTriangleSize"] = countA; file["numOuterTriangles"] = countB % 3; break;
    }
    // Bytes that are not UTF-8 are replaced, as no JSON text can carry them.
    const std::string json = file.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string stored = nlohmann::json::parse(json)[key.name].get<std::string>();

    LevelData data(LevelFile::FromText("fuzz/list.json", json));
    const std::optional<Table>& table = (data.*(key.table))();
    if (!table) return 0;  // counts refused: no table to write into
    Table blank = *table;
    for (auto& list : blank) list.assign(list.size(), false);
    Require(*table == ReferenceApply(stored, blank));
    return 0;
}
