#pragma once
// Reads one content file (a JSON object) with typed readers for the kinds of value the content
// files hold, and reports every fault in one format that names the file and the key:
//     content/game.json: "tuning.maxNumBalls": expected a whole number from 1 to 10000, found "ten"
// Reading goes on past a fault, so one pass finds every fault of a file. What the faults then do
// is the file's policy:
//   StopTheGame   the game cannot run without the file (game.json, levels.json): Finish gives one
//                 error listing every fault, and the caller uses none of the file's values;
//   KeepDefaults  the game can go on (menu, skies, sounds, palettes): Finish logs each fault as a
//                 warning, and every value a fault concerns keeps its default.
// Unknown keys are warnings under both policies (a misspelt key would otherwise be ignored).
//
// Each typed reader: an absent value leaves `out` alone and returns false, a fault when it is
// Required; a value of the wrong kind or out of range is a fault, leaves `out` alone and returns
// false; a good value is stored in `out` and returns true.

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ContentValue.h"
#include "platform/core/ContentLocator.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace Quarrytone {

enum class ContentPolicy { StopTheGame, KeepDefaults };

class ContentReader {
public:
    enum class Need { Optional, Required };

    // `file` is the path inside the content folders ("game.json"); `content` opens it and the
    // files it refers to.
    ContentReader(std::string file, ContentPolicy policy, engine::ContentLocator content = {});

    // Opens the file through the content locator: its top-level object, or an absent value after
    // a fault when the file is missing, is not JSON or is not an object.
    ContentValue Open();
    // The same over a text already in hand (nullopt: the file is missing).
    ContentValue Parse(std::optional<std::string_view> text);

    bool Number(const ContentValue& v, float& out, double minimum, double maximum, Need need = Need::Optional);
    bool Integer(const ContentValue& v, int& out, int minimum, int maximum, Need need = Need::Optional);
    bool Boolean(const ContentValue& v, bool& out, Need need = Need::Optional);
    // Any text; with `nonEmpty` an empty one is a fault.
    bool Text(const ContentValue& v, std::string& out, Need need = Need::Optional, bool nonEmpty = false);
    // One of a few fixed texts.
    bool Choice(const ContentValue& v, std::string& out, std::initializer_list<std::string_view> choices,
                Need need = Need::Optional);
    // "#rrggbb" or "#rrggbbaa".
    bool Colour(const ContentValue& v, engine::Rgba& out, Need need = Need::Optional);
    // A path inside the content folders (relative, without ".."), so that no content file can
    // reach outside them; with `mustExist`, a file that the content locator does not find is a
    // fault too.
    bool FileReference(const ContentValue& v, std::string& out, Need need = Need::Optional, bool mustExist = true);
    // A list of `minimum` to `maximum` entries; the caller reads the entries with At.
    bool List(const ContentValue& v, std::size_t minimum, std::size_t maximum = std::numeric_limits<std::size_t>::max(),
              Need need = Need::Optional);
    bool Object(const ContentValue& v, Need need = Need::Optional);

    // A fault beyond the kind of a value (a limit between two values, a repeated id):
    // `expected` says what the value should be; the message shows what it is.
    void Fault(const ContentValue& v, std::string_view expected);
    // Warns about each member of `object` not in `known`.
    void WarnUnknownKeys(const ContentValue& object, std::initializer_list<std::string_view> known) const;

    const std::string& File() const { return file_; }
    ContentPolicy Policy() const { return policy_; }
    // Every fault so far, in the order found, each a whole message.
    const std::vector<std::string>& Faults() const { return faults_; }
    std::size_t FaultCount() const { return faults_.size(); }

    // Ends the reading under the file's policy. StopTheGame: true when there was no fault, else
    // false with `error` (when given; emptied first) holding every fault, one a line. KeepDefaults: logs each
    // fault as a warning and returns true.
    bool Finish(std::string* error = nullptr) const;

    // The file's name in messages: "content/game.json".
    static std::string DisplayName(std::string_view file);
    // Logs each fault of a Finish error (one a line) as an error line of its own after `heading`
    // ("The game cannot start: content/game.json: ..."), so a log shows no escaped line breaks.
    static void LogFaults(std::string_view heading, std::string_view faults);

private:
    // Whether `v` is there to be read; an absent Required value is a fault described by `expected`.
    bool Present(const ContentValue& v, Need need, std::string_view expected);

    std::string file_;
    ContentPolicy policy_;
    engine::ContentLocator content_;
    std::optional<engine::JsonDocument> document_;
    std::vector<std::string> faults_;
};

}  // namespace Quarrytone
