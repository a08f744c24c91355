#pragma once
// The menu's credits page ("credits"), opened from the help screen's CREDITS button: a card titled
// "CREDITS" listing the game's own licence line, then each library and asset with its licence and
// copyright, then the notice a licence asks for (Credits, from content/credits.json). Long lines
// are broken between words to fit the card. The back button or the back key returns to the home
// screen.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace Quarrytone {
class Screen;
}

namespace Quarrytone::Tumblewick {

class UiWidgets;
struct Credits;

inline constexpr const char* kCreditsScreenId = "credits";

// The width of the card's text, in canvas units (of the 1080-wide reference).
inline constexpr float kCreditsTextWidth = 900.0f;

// One line of the page: its text, weight and size, and the centre of its row in canvas units
// above the screen's centre.
struct CreditsLine {
    std::string text;
    bool bold = false;
    float size = 0.0f;
    float y = 0.0f;
};

struct CreditsLayout {
    std::vector<CreditsLine> lines;  // the title first
    float height = 0.0f;             // of the whole block of lines, canvas units
    // The card behind them: its centre above the screen's centre and its height, canvas units.
    float cardCentreY = 0.0f;
    float cardHeight = 0.0f;
};

// Breaks `text` between words into lines of at most `maxChars` characters (UTF-8 code points); a
// word longer than that stands on a line of its own.
std::vector<std::string> WrapWords(std::string_view text, std::size_t maxChars);

// The page's lines, top to bottom, centred on the card.
CreditsLayout LayOutCredits(const Credits& credits);

// Builds the page under `canvas`, swiping in and out like the menu's other screens.
Screen* BuildCreditsScreen(const UiWidgets& ui, engine::Node* canvas, float swipeSeconds, const Credits& credits);

}  // namespace Quarrytone::Tumblewick
