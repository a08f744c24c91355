#pragma once
// The menu's content configuration (content/menu.json): the publisher's texts and links for
// AppInfo and ShareAndRate, the colour palettes of the backdrop with its timings, the menu's sky
// materials and its turning rates. Every value has a default; a value of the wrong kind is
// reported as a warning (naming the file and the key) and keeps its default, so a broken file
// never stops the menu. A palette or a sky list with a faulty colour keeps its default whole.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct MenuSky {
    std::string name;
    engine::Rgba top{0.35f, 0.55f, 0.95f, 1.0f};
    engine::Rgba bottom{0.95f, 0.85f, 0.75f, 1.0f};
};

class MenuContent {
public:
    static constexpr const char* kFileName = "menu.json";

    // AppInfo settings.
    std::string appName = "Gyre Drop";
    std::string moreGame = "[More games URL]";
    std::string rateUs = "[Rate us URL]";
    std::string shareText = "[Share text]";
    // ShareAndRate settings.
    std::string shareSubject = "Install this amazing Game";
    std::string shareBody = "[Store page URL]";
    std::string shareRateLink = "[Rate us URL]";
    // The colour backdrop: the palette named by "colorBackground.palette" among "palettes".
    std::vector<engine::Rgba> palette{{0.35f, 0.55f, 0.95f, 0.4f}, {0.95f, 0.55f, 0.35f, 0.4f}};
    float startDelay = 0.0f;
    float phaseDuration = 2.0f;
    float stayDuration = 3.0f;
    // The menu's skies and motion.
    std::vector<MenuSky> skies{MenuSky{}};
    float skyRotationPerSecond = 1.0f;
    float spinSpeed = 50.0f;

    // Reads a text as menu.json. Its faults go to `faults` (whole messages: "content/menu.json:
    // \"<key>\": expected ..."); the values they concern keep their defaults. A text that is not a
    // JSON object leaves every default.
    static MenuContent Parse(std::string_view text, std::vector<std::string>& faults);
    // Reads content/menu.json, logging each fault as a warning; defaults when the file is missing.
    static MenuContent Load();
};
