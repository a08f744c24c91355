#pragma once
// The colours of the game's UI, by role: every screen, popup and HUD element of both scenes takes
// its colours from here. Read from content/palette.json, an object of colours by role
// ({"ink": "#1f2133", "accent": "#ff8a3d", ...}) through the content reader, keeping defaults:
// a role the file leaves out keeps its default below, a value that is not a colour is a warning
// naming the file and the key and keeps its default, an unknown role is a warning too, so a broken
// palette never stops the game.

#include <string_view>
#include <vector>
#include <string>

#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

struct Palette {
    static constexpr const char* kFileName = "palette.json";

    engine::Rgba ink{0.122f, 0.129f, 0.2f, 1.0f};        // text and controls on light cards; the notice
    engine::Rgba muted{0.451f, 0.471f, 0.549f, 1.0f};    // secondary text on cards
    engine::Rgba accent{1.0f, 0.541f, 0.239f, 1.0f};     // primary buttons, ribbons, highlights
    engine::Rgba light{1.0f, 1.0f, 1.0f, 1.0f};          // text on the accent and on dark; round buttons
    engine::Rgba card{0.98f, 0.969f, 0.949f, 1.0f};      // popup cards and the help panel
    engine::Rgba secondary{0.918f, 0.929f, 0.961f, 1.0f};  // secondary buttons
    engine::Rgba shade{0.0f, 0.0f, 0.0f, 0.549f};        // dims the screen under a popup
    engine::Rgba hudBar{0.078f, 0.09f, 0.141f, 0.42f};   // the HUD's band behind its texts
    engine::Rgba marker{1.0f, 1.0f, 1.0f, 0.349f};       // a level-object marker not reached yet
    engine::Rgba toggleOn{0.349f, 0.851f, 0.451f, 1.0f}; // a toggle's handle when on
    engine::Rgba toggleOff{0.722f, 0.722f, 0.78f, 1.0f}; // a toggle's handle when off

    // Reads a text as palette.json. Its faults go to `faults` (whole messages:
    // "content/palette.json: \"<role>\": expected ..."); the roles they concern keep their
    // defaults. A text that is not a JSON object leaves every default.
    static Palette Parse(std::string_view text, std::vector<std::string>& faults);
    // Reads content/palette.json, logging each fault as a warning; the defaults when the file is
    // missing.
    static Palette Load();
};

}  // namespace Quarrytone::Tumblewick
