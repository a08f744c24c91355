// The credits page: content/credits.json says what THIRD_PARTY_NOTICES.md and LICENSE say, a
// broken entry is reported and left out, long lines break between words, and every line of the
// page fits its card, and the card the screen, as the shipped font draws them.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/FontLibrary.h"
#include "screens/Credits.h"
#include "screens/CreditsScreen.h"

namespace {

using Quarrytone::Tumblewick::CreditEntry;
using Quarrytone::Tumblewick::Credits;
using Quarrytone::Tumblewick::WrapWords;

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/" + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Squeezed(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

TEST(CreditsTest, TheCreditsAgreeWithTheNoticesAndTheLicence) {
    const Credits credits = Credits::Load();
    // The notices' table: | Component | Used for | Licence | Copyright | Text |
    const std::string notices = ReadSource("THIRD_PARTY_NOTICES.md");
    const std::regex row(R"(^\| ([^|]+?) \| [^|]+ \| ([^|]+?) \| ([^|]+?) \| `licenses/[^`]+` \|$)");
    std::vector<CreditEntry> table;
    std::istringstream lines(notices);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) table.push_back({m[1], m[2], m[3]});
    }
    ASSERT_GE(table.size(), 10u) << "the notices' table was not found";
    ASSERT_EQ(credits.entries.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(credits.entries[i].name, table[i].name);
        EXPECT_EQ(credits.entries[i].licence, table[i].licence);
        EXPECT_EQ(credits.entries[i].copyright, table[i].copyright);
    }
    // FreeType's credit, word for word.
    ASSERT_FALSE(credits.notice.empty());
    EXPECT_NE(Squeezed(notices).find(credits.notice), std::string::npos) << credits.notice;
    // The game's own line: the licence's copyright holder and year, and its name.
    const std::string licence = ReadSource("LICENSE");
    std::smatch holder;
    ASSERT_TRUE(std::regex_search(licence, holder, std::regex(R"(Copyright \(c\) (\d{4} .+))")));
    EXPECT_NE(credits.game.find(holder[1].str()), std::string::npos) << credits.game;
    EXPECT_NE(credits.game.find(licence.substr(0, licence.find(' '))), std::string::npos) << credits.game;
}

TEST(CreditsTest, ABrokenEntryIsReportedAndLeftOutAndTheRestIsShown) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t entries;
        const char* fault;
    };
    const Case cases[] = {
        {"an entry without a licence", R"({"game": "G", "credits": [{"name": "A", "copyright": "1"},
            {"name": "B", "licence": "MIT", "copyright": "2"}]})", 1, "credits[0].licence"},
        {"a number for a name", R"({"game": "G", "credits": [{"name": 3, "licence": "MIT", "copyright": "1"}]})", 0,
         "credits[0].name"},
        {"no list", R"({"game": "G"})", 0, "\"credits\""},
        {"not JSON", "{", 0, "credits.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> faults;
        const Credits credits = Credits::Parse(c.text, faults);
        EXPECT_EQ(credits.entries.size(), c.entries);
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
        EXPECT_NE(faults.front().find("content/credits.json"), std::string::npos) << faults.front();
    }
}

TEST(CreditsTest, LinesBreakBetweenWordsWithinTheirLength) {
    struct Case {
        const char* text;
        std::size_t maxChars;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 13, {"one two three"}},
        {"  spaced   out  ", 20, {"spaced out"}},
        {"averyveryverylongword and more", 8, {"averyveryverylongword", "and more"}},
        {"\u00a9 1996 \u00a9 \u00a9", 8, {"\u00a9 1996 \u00a9", "\u00a9"}},  // characters, not bytes
        {"", 5, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, c.maxChars), c.lines) << c.text;
}

TEST(CreditsTest, EveryLineFitsTheCardAndTheCardFitsTheScreen) {
    const Credits credits = Credits::Load();
    const Quarrytone::Tumblewick::CreditsLayout layout = Quarrytone::Tumblewick::LayOutCredits(credits);
    ASSERT_GT(layout.lines.size(), credits.entries.size() * 2);
    engine::FontLibrary fonts;
    // Canvas units are pixels of the 1080 x 1920 reference.
    for (const auto& line : layout.lines) {
        engine::TextRaster raster;
        ASSERT_TRUE(fonts.Rasterise(line.text, static_cast<int>(line.size), line.bold, engine::TextAlign::Center, raster));
        EXPECT_LE(raster.width, Quarrytone::Tumblewick::kCreditsTextWidth) << line.text;
    }
    // On the 1920 units of the reference's height, the card's top stays below the back button
    // (whose bottom is 170 units under the screen's top edge) and its foot on the screen; the text
    // is inside the card.
    const float cardTop = layout.cardCentreY + layout.cardHeight / 2.0f;
    const float cardFoot = layout.cardCentreY - layout.cardHeight / 2.0f;
    EXPECT_LE(cardTop, 960.0f - 180.0f);
    EXPECT_GE(cardFoot, -960.0f + 20.0f);
    EXPECT_LT(layout.lines.front().y, cardTop);
    EXPECT_GT(layout.lines.back().y, cardFoot);
}

}  // namespace
