/*
 * Fills a Palette from JSON by walking one table that pairs a key with a pointer to the member it
 * sets. Parse and Load share that walk and differ in the source of the text and the way faults
 * leave: Parse hands them to its caller, Load ends with the reader's Finish.
 */
#include "screens/Palette.h"

#include "framework/ContentReader.h"

namespace Quarrytone::Tumblewick {

namespace {

struct Role {
    const char* key;
    engine::Rgba Palette::*colour;
};

// The file's keys, one per member of Palette.
constexpr Role kRoles[] = {
    {"ink", &Palette::ink},           {"muted", &Palette::muted},         {"accent", &Palette::accent},
    {"light", &Palette::light},       {"card", &Palette::card},           {"secondary", &Palette::secondary},
    {"shade", &Palette::shade},       {"hudBar", &Palette::hudBar},       {"marker", &Palette::marker},
    {"toggleOn", &Palette::toggleOn}, {"toggleOff", &Palette::toggleOff},
};

Palette Read(ContentReader& read, const ContentValue& root) {
    Palette palette;
    if (!root.IsPresent()) return palette;
    for (const Role& role : kRoles) read.Colour(root[role.key], palette.*(role.colour));
    // The keys stand here a second time, so a new role goes both here and into kRoles; left out
    // here, its key would be read and still reported as unknown.
    read.WarnUnknownKeys(root, {"ink", "muted", "accent", "light", "card", "secondary", "shade", "hudBar", "marker",
                                "toggleOn", "toggleOff"});
    return palette;
}

}  // namespace

Palette Palette::Parse(std::string_view text, std::vector<std::string>& faults) {
    ContentReader read(kFileName, ContentPolicy::KeepDefaults);
    const Palette palette = Read(read, read.Parse(text));
    // Appended, so faults the caller has already collected stay in front.
    faults.insert(faults.end(), read.Faults().begin(), read.Faults().end());
    return palette;
}

Palette Palette::Load() {
    ContentReader read(kFileName, ContentPolicy::KeepDefaults);
    const Palette palette = Read(read, read.Open());
    read.Finish();
    return palette;
}

}  // namespace Quarrytone::Tumblewick
