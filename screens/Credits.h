#pragma once
// The credits of the help screen's credits page (content/credits.json): the game's own line, each
// library and asset the game ships or links with its licence and copyright, and the credit
// FreeType's licence asks for. The file is kept in step with THIRD_PARTY_NOTICES.md (a test
// compares the two). Every fault is a warning naming the file and the key; the page then shows
// what could be read.

#include <string>
#include <string_view>
#include <vector>

namespace Quarrytone::Tumblewick {

struct CreditEntry {
    std::string name;       // "SDL2"
    std::string licence;    // "zlib"
    std::string copyright;  // "1997-2023 Sam Lantinga" (shown after a copyright sign)
};

struct Credits {
    static constexpr const char* kFileName = "credits.json";

    std::string game;  // the game's own copyright and licence
    std::vector<CreditEntry> entries;
    std::string notice;  // a credit a licence asks to show as it stands

    // Reads the file through the content locator, logging each fault as a warning.
    static Credits Load();
    // The same over a text in hand; the faults are added to `faults`.
    static Credits Parse(std::string_view text, std::vector<std::string>& faults);
};

}  // namespace Quarrytone::Tumblewick
