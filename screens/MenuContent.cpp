/*
 * Reads the menu's configuration over a MenuContent that starts with all its defaults. Parse takes
 * a text and hands the faults to its caller, while Load lets the reader open the file and finish
 * the report; both go through Read, so they accept the same keys and ranges. Single values fall
 * back one by one, but the palette and the sky list are taken whole or not at all.
 */
#include "screens/MenuContent.h"

#include <limits>

#include "framework/ContentReader.h"

namespace {

using Quarrytone::ContentReader;
using Quarrytone::ContentValue;

// Stands for no upper limit on a list's length.
constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

// The palette is found in two steps: \"colorBackground.palette\" holds a name, and that name is
// the key under \"palettes\".
void ReadPalette(ContentReader& read, const ContentValue& root, MenuContent& content) {
    std::string name;
    // With no name there is nothing to look up, so the default palette stays.
    if (!read.Text(root["colorBackground"]["palette"], name) || name.empty()) return;
    // The colour set is designed as a whole: one faulty colour keeps the default palette.
    const ContentValue list = root["palettes"][name];
    // A named palette has to exist and hold at least two colours.
    if (!read.List(list, 2, kAnyNumber, ContentReader::Need::Required)) return;
    // Counting faults before and after lets the loop read every entry: if the second and fourth of
    // five colours are faulty, both are looked at in one run and the palette is still refused.
    const std::size_t faultsBefore = read.FaultCount();
    std::vector<engine::Rgba> colours(list.Size());
    for (std::size_t i = 0; i < list.Size(); ++i) read.Colour(list.At(i), colours[i], ContentReader::Need::Required);
    if (read.FaultCount() == faultsBefore) content.palette = std::move(colours);
}

void ReadSkies(ContentReader& read, const ContentValue& root, MenuContent& content) {
    const ContentValue list = root["skies"];
    // The list may be left out, but one that is given needs at least one sky.
    if (!read.List(list, 1)) return;
    const std::size_t faultsBefore = read.FaultCount();
    std::vector<MenuSky> skies(list.Size());
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // The name is not marked as required, but a fault counted for it also makes the whole list
        // fall back.
        read.Text(list.At(i)["name"], skies[i].name);
        read.Colour(list.At(i)["top"], skies[i].top, ContentReader::Need::Required);
        read.Colour(list.At(i)["bottom"], skies[i].bottom, ContentReader::Need::Required);
    }
    if (read.FaultCount() == faultsBefore) content.skies = std::move(skies);
}

MenuContent Read(ContentReader& read, const ContentValue& root) {
    MenuContent content;
    if (!root.IsPresent()) return content;

    const ContentValue app = root["appInfo"];
    read.Text(app["APP_NAME"], content.appName);
    read.Text(app["MORE_GAME"], content.moreGame);
    read.Text(app["RATE_US"], content.rateUs);
    read.Text(app["SHARE_TEXT"], content.shareText);

    const ContentValue share = root["shareAndRate"];
    read.Text(share["subject"], content.shareSubject);
    read.Text(share["body"], content.shareBody);
    read.Text(share["rateLink"], content.shareRateLink);

    const ContentValue backdrop = root["colorBackground"];
    read.Number(backdrop["startDelay"], content.startDelay, 0.0, 3600.0);
    read.Number(backdrop["phaseDuration"], content.phaseDuration, 0.0, 3600.0);
    read.Number(backdrop["stayDuration"], content.stayDuration, 0.0, 3600.0);
    ReadPalette(read, root, content);

    ReadSkies(read, root, content);
    // Unlike the timings above, the two turning rates may be negative.
    read.Number(root["skyRotationPerSecond"], content.skyRotationPerSecond, -10000.0, 10000.0);
    read.Number(root["spinSpeed"], content.spinSpeed, -10000.0, 10000.0);
    return content;
}

}  // namespace

MenuContent MenuContent::Parse(std::string_view text, std::vector<std::string>& faults) {
    ContentReader read(kFileName, Quarrytone::ContentPolicy::KeepDefaults);
    const ContentValue root = read.Parse(text);
    MenuContent content = Read(read, root);
    // Appended, so messages already in the caller's list are kept.
    faults.insert(faults.end(), read.Faults().begin(), read.Faults().end());
    return content;
}

MenuContent MenuContent::Load() {
    ContentReader read(kFileName, Quarrytone::ContentPolicy::KeepDefaults);
    const ContentValue root = read.Open();
    MenuContent content = Read(read, root);
    // Comes after Read, when the faults of all the values have been gathered.
    read.Finish();
    return content;
}
