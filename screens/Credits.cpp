/*
 * Turns the credits JSON into a Credits value. Parse and Load both make a ContentReader that keeps
 * defaults and pass the root to one shared routine, so a text in hand and the real file go through
 * the same checks. They differ in where the root comes from and in where the faults end up:
 * appended to the caller's list, or left to the reader's Finish.
 */
#include "screens/Credits.h"

#include "framework/ContentReader.h"

namespace Quarrytone::Tumblewick {

namespace {

using Need = ContentReader::Need;

Credits Read(ContentReader& read, const ContentValue& root) {
    Credits credits;
    read.WarnUnknownKeys(root, {"game", "credits", "notice"});
    read.Text(root["game"], credits.game, Need::Required, true);
    read.Text(root["notice"], credits.notice);
    const ContentValue list = root["credits"];
    if (read.List(list, 1, 100, Need::Required)) {
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const ContentValue item = list.At(i);
            if (!read.Object(item, Need::Required)) continue;
            read.WarnUnknownKeys(item, {"name", "licence", "copyright"});
            CreditEntry entry;
            // The single & is deliberate: && would stop at the first bad field, while this reads
            // all three, so one pass reports each fault of the entry. An entry with any bad field
            // is left out whole.
            const bool good = read.Text(item["name"], entry.name, Need::Required, true) &
                              read.Text(item["licence"], entry.licence, Need::Required, true) &
                              read.Text(item["copyright"], entry.copyright, Need::Required, true);
            if (good) credits.entries.push_back(std::move(entry));
        }
    }
    return credits;
}

}  // namespace

Credits Credits::Parse(std::string_view text, std::vector<std::string>& faults) {
    ContentReader read(kFileName, ContentPolicy::KeepDefaults);
    const ContentValue root = read.Parse(text);
    Credits credits = Read(read, root);
    faults.insert(faults.end(), read.Faults().begin(), read.Faults().end());
    return credits;
}

Credits Credits::Load() {
    ContentReader read(kFileName, ContentPolicy::KeepDefaults);
    const ContentValue root = read.Open();
    Credits credits = Read(read, root);
    read.Finish();
    return credits;
}

}  // namespace Quarrytone::Tumblewick
