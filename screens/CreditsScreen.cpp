/*
 * Builds the credits page in two steps. LayOutCredits wraps the texts and places each line as
 * plain data, touching no node; BuildCreditsScreen then turns that layout into one card and a
 * label per line. Wrapping goes by an estimated character width, not by measured text, so the row
 * heights, the card's height and the labels all follow from the line counts found here.
 */
#include "screens/CreditsScreen.h"

#include <cmath>

#include "framework/Screen.h"
#include "platform/core/Node.h"
#include "screens/Credits.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

namespace {

// Sizes and row heights in canvas units.
struct LineStyle {
    float size;
    float row;
    bool bold;
};
constexpr LineStyle kTitle{72.0f, 120.0f, true};
constexpr LineStyle kGame{30.0f, 42.0f, false};
constexpr LineStyle kName{30.0f, 40.0f, true};
constexpr LineStyle kDetail{26.0f, 33.0f, false};
constexpr LineStyle kNotice{24.0f, 31.0f, false};
constexpr float kEntryGap = 12.0f;
constexpr float kSectionGap = 26.0f;
constexpr float kCardPadding = 50.0f;
constexpr float kCardCentreY = -40.0f;  // below the back button of the screen's top-left corner

// The characters of one style that fit the text width: DejaVu Sans advances about 0.58 em a
// character in mixed text, its bold about 0.64 em.
std::size_t CharsPerLine(const LineStyle& style) {
    // Rounded down, so a full line's estimated width never exceeds the text width: kDetail gives
    // 900 / (26 * 0.58) = 59.7, so 59 characters.
    return static_cast<std::size_t>(std::floor(kCreditsTextWidth / (style.size * (style.bold ? 0.64f : 0.58f))));
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, std::size_t maxChars) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        // Breaks at the plain space only; a no-break space stays inside its word.
        const std::size_t space = text.find(' ', start);
        const std::string_view word = text.substr(start, space == std::string_view::npos ? text.npos : space - start);
        start = space == std::string_view::npos ? text.size() : space + 1;
        // Leading, trailing and doubled spaces give empty words, dropped here.
        if (word.empty()) continue;
        // The 1 is the joining space. Testing for an empty line first keeps an overlong word from
        // pushing a blank line ahead of itself.
        if (!line.empty() && CodePoints(line) + 1 + CodePoints(word) > maxChars) {
            lines.push_back(std::move(line));
            // A moved-from string has unspecified contents, and the next test relies on it being
            // empty.
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

CreditsLayout LayOutCredits(const Credits& credits) {
    CreditsLayout layout;
    float top = 0.0f;  // running from the block's top edge downwards
    auto add = [&](const std::string& text, const LineStyle& style) {
        for (std::string& line : WrapWords(text, CharsPerLine(style))) {
            // y is the middle of the row, negative below the block's top: the title's 120-unit row
            // gives -60, and a kGame line after it -(120 + 21) = -141. An empty text adds no line
            // and takes no height.
            layout.lines.push_back({std::move(line), style.bold, style.size, -(top + style.row / 2.0f)});
            top += style.row;
        }
    };
    add("CREDITS", kTitle);
    add(credits.game, kGame);
    top += kSectionGap;
    for (const CreditEntry& entry : credits.entries) {
        add(entry.name, kName);
        add(entry.licence + " \u00b7 \u00a9\u00a0" + entry.copyright, kDetail);  // the sign stays with the year
        top += kEntryGap;
    }
    if (!credits.notice.empty()) {
        // The last entry has already left kEntryGap below it, so adding the difference makes the
        // gap kSectionGap in total: 12 + 14 = 26.
        top += kSectionGap - kEntryGap;
        add(credits.notice, kNotice);
    }
    layout.height = top;
    layout.cardCentreY = kCardCentreY;
    layout.cardHeight = top + 2.0f * kCardPadding;
    // With top = 400 the title's centre moves from -60 to -60 - 40 + 200 = 100.
    for (CreditsLine& line : layout.lines) line.y += kCardCentreY + top / 2.0f;  // centred on the card
    return layout;
}

Screen* BuildCreditsScreen(const UiWidgets& ui, engine::Node* canvas, float swipeSeconds, const Credits& credits) {
    Screen* screen = ui.MakeScreen(kCreditsScreenId, canvas, swipeSeconds);
    engine::Node* node = screen->GetNode();
    const Palette& colours = ui.Colours();
    const CreditsLayout layout = LayOutCredits(credits);
    const float cardWidth = kCreditsTextWidth + 2.0f * kCardPadding;
    // Made before the labels, so that it is drawn under them.
    ui.Panel("credits-panel", node, {.position = {0.0f, layout.cardCentreY}, .size = {cardWidth, layout.cardHeight}},
             colours.card, 56.0f);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const CreditsLine& line = layout.lines[i];
        ui.Label(i == 0 ? "credits-title" : "credits-line-" + std::to_string(i), node,
                 {.position = {0.0f, line.y}, .size = {kCreditsTextWidth, line.size * 1.4f}}, line.text,
                 {.size = line.size, .colour = colours.ink, .bold = line.bold});
    }
    return screen;
}

}  // namespace Quarrytone::Tumblewick
