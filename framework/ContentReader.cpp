/*
 * Parses one JSON content file and checks its values one at a time, collecting complaints instead
 * of stopping at the first. Open or Parse comes first and hands back the root value; the caller
 * indexes into it and passes the pieces to the typed readers, which share Present for absent
 * values and Fault for bad ones. Fault only appends to the reader's list, so nothing reaches the
 * log or the caller's error text until Finish applies the policy. Unknown-key warnings bypass that
 * list and are logged at once.
 */
#include "framework/ContentReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "framework/HexColour.h"
#include "platform/core/Log.h"

namespace Quarrytone {

namespace {

// A limit as a content author writes it: 0.001, 10000 (never 1e+04).
std::string LimitText(double value) {
    char text[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // so 0.001 stays "0.001" where to_string gives "0.001000". A value too long for the buffer in
    // fixed form, such as 1e100, makes it report an error and falls back to to_string.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::to_string(value);
}

// What the file holds at `v`, as JSON, cut short when long: "ten", 0.9, [1,2], nothing.
std::string FoundText(const ContentValue& v) {
    constexpr std::size_t kLongest = 60;
    if (!v.IsPresent()) return "nothing";
    std::string text = v.Node().Dump();
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::string Entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

}  // namespace

ContentReader::ContentReader(std::string file, ContentPolicy policy, engine::ContentLocator content)
    : file_(std::move(file)), policy_(policy), content_(std::move(content)) {}

std::string ContentReader::DisplayName(std::string_view file) { return "content/" + std::string(file); }

void ContentReader::LogFaults(std::string_view heading, std::string_view faults) {
    while (!faults.empty()) {
        // The last line has no line break after it, so find gives npos and the size stands in for
        // it. For "a\nb" the first pass logs "a" and drops two characters; the second logs "b",
        // and the min on the drop keeps it within the one character left. Empty lines are dropped
        // without a log entry.
        const std::size_t end = std::min(faults.find('\n'), faults.size());
        if (end > 0) engine::Log::Error(std::string(heading) + " " + std::string(faults.substr(0, end)));
        faults.remove_prefix(std::min(end + 1, faults.size()));
    }
}

ContentValue ContentReader::Open() {
    const std::optional<std::string> text = content_.Read(file_);
    return text ? Parse(std::string_view(*text)) : Parse(std::nullopt);
}

// Replaces the document of an earlier call but keeps the faults already collected, so a second
// Parse on the same reader adds to them and Finish judges both together.
ContentValue ContentReader::Parse(std::optional<std::string_view> text) {
    document_.reset();
    if (!text) {
        faults_.push_back(DisplayName(file_) + ": the file is missing or cannot be read");
        return {};
    }
    std::string reason;
    document_ = engine::JsonDocument::Parse(*text, &reason);
    if (!document_) {
        faults_.push_back(DisplayName(file_) + ": not valid JSON: " + reason);
        return {};
    }
    // The root's key is empty, which makes Fault leave out the quoted key and name only the file.
    const ContentValue root(document_->Root(), "");
    if (!root.Node().IsObject()) {
        Fault(root, "an object");
        return {};
    }
    return root;
}

void ContentReader::Fault(const ContentValue& v, std::string_view expected) {
    std::string message = DisplayName(file_) + ": ";
    if (!v.Key().empty()) message += "\"" + v.Key() + "\": ";
    message += "expected ";
    message += expected;
    message += ", found " + FoundText(v);
    faults_.push_back(std::move(message));
}

bool ContentReader::Present(const ContentValue& v, Need need, std::string_view expected) {
    if (v.IsPresent()) return true;
    if (need == Need::Required) Fault(v, expected);
    return false;
}

bool ContentReader::Number(const ContentValue& v, float& out, double minimum, double maximum, Need need) {
    const std::string expected = "a number from " + LimitText(minimum) + " to " + LimitText(maximum);
    if (!Present(v, need, expected)) return false;
    const double value = v.Node().AsDouble();
    // Both limits are inclusive and compared as double, before narrowing: 0.1 passes a maximum of
    // 0.1, whereas its float form is slightly larger and would not.
    if (!v.Node().IsNumber() || !std::isfinite(value) || value < minimum || value > maximum) {
        Fault(v, expected);
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool ContentReader::Integer(const ContentValue& v, int& out, int minimum, int maximum, Need need) {
    const std::string expected = "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
    if (!Present(v, need, expected)) return false;
    const double value = v.Node().AsDouble();
    // 3.0 counts as whole and 3.5 does not. Infinity equals its own floor, so the range test is
    // what rejects it. Since the limits are ints, a value that passes always fits the cast below.
    if (!v.Node().IsNumber() || value != std::floor(value) || value < minimum || value > maximum) {
        Fault(v, expected);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ContentReader::Boolean(const ContentValue& v, bool& out, Need need) {
    if (!Present(v, need, "true or false")) return false;
    if (!v.Node().IsBool()) {
        Fault(v, "true or false");
        return false;
    }
    out = v.Node().AsBool();
    return true;
}

bool ContentReader::Text(const ContentValue& v, std::string& out, Need need, bool nonEmpty) {
    const char* expected = nonEmpty ? "a non-empty text" : "a text";
    if (!Present(v, need, expected)) return false;
    if (!v.Node().IsString() || (nonEmpty && v.Node().AsText().empty())) {
        Fault(v, expected);
        return false;
    }
    out = v.Node().AsText();
    return true;
}

bool ContentReader::Choice(const ContentValue& v, std::string& out, std::initializer_list<std::string_view> choices,
                           Need need) {
    std::string expected;
    std::size_t i = 0;
    for (std::string_view choice : choices) {
        // The last choice is joined with "or", the earlier ones with commas: "a", "b" or "c".
        if (i > 0) expected += i + 1 == choices.size() ? " or " : ", ";
        expected += "\"" + std::string(choice) + "\"";
        ++i;
    }
    if (!Present(v, need, expected)) return false;
    const std::string text = v.Node().IsString() ? v.Node().AsText() : std::string();
    // The kind is tested again because a non-string was turned into empty text above, which would
    // match if "" were among the choices. Matching is exact, including case.
    if (!v.Node().IsString() || std::find(choices.begin(), choices.end(), text) == choices.end()) {
        Fault(v, expected);
        return false;
    }
    out = text;
    return true;
}

bool ContentReader::Colour(const ContentValue& v, engine::Rgba& out, Need need) {
    constexpr const char* kExpected = "a colour \"#rrggbb\" or \"#rrggbbaa\"";
    if (!Present(v, need, kExpected)) return false;
    const std::optional<engine::Rgba> colour =
        v.Node().IsString() ? ParseHexColour(v.Node().AsText()) : std::nullopt;
    if (!colour) {
        Fault(v, kExpected);
        return false;
    }
    out = *colour;
    return true;
}

bool ContentReader::FileReference(const ContentValue& v, std::string& out, Need need, bool mustExist) {
    constexpr const char* kExpected = "the path of a file inside the content folder";
    if (!Present(v, need, kExpected)) return false;
    const std::string text = v.Node().IsString() ? v.Node().AsText() : std::string();
    // Relative and never climbing out of the content folder: "sounds/a.wav", not "/a" or "../a".
    bool inside = !text.empty() && text.front() != '/';
    // Compares one whole segment between slashes per pass, so "a/../b" stops at its second segment
    // while "..a" is accepted as an ordinary name. The bound includes the text's size because "a/"
    // ends in an empty segment starting there.
    for (std::size_t from = 0; inside && from <= text.size();) {
        const std::size_t to = std::min(text.find('/', from), text.size());
        inside = text.compare(from, to - from, "..") != 0;
        from = to + 1;
    }
    if (!v.Node().IsString() || !inside) {
        Fault(v, kExpected);
        return false;
    }
    if (mustExist && !content_.Exists(text)) {
        Fault(v, "a content file that exists");
        return false;
    }
    out = text;
    return true;
}

bool ContentReader::List(const ContentValue& v, std::size_t minimum, std::size_t maximum, Need need) {
    std::string expected = "a list of ";
    if (minimum == maximum) {
        expected += Entries(minimum);
    } else if (maximum == std::numeric_limits<std::size_t>::max()) {
        expected += "at least " + Entries(minimum);
    } else {
        expected += std::to_string(minimum) + " to " + Entries(maximum);
    }
    if (!Present(v, need, expected)) return false;
    // Size also counts an object's members, so the array test is needed to keep an object with
    // enough members from passing as a list.
    if (!v.Node().IsArray() || v.Size() < minimum || v.Size() > maximum) {
        Fault(v, expected);
        return false;
    }
    return true;
}

bool ContentReader::Object(const ContentValue& v, Need need) {
    if (!Present(v, need, "an object")) return false;
    if (!v.Node().IsObject()) {
        Fault(v, "an object");
        return false;
    }
    return true;
}

void ContentReader::WarnUnknownKeys(const ContentValue& object, std::initializer_list<std::string_view> known) const {
    const std::string prefix = object.Key().empty() ? std::string() : object.Key() + ".";
    for (const std::string& key : object.Node().Keys()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            engine::Log::Warning(DisplayName(file_) + ": unknown key \"" + prefix + key + "\" is ignored");
        }
    }
}

// Leaves the collected faults in place, so calling it again under KeepDefaults logs them again.
// That policy returns before touching `error`; under StopTheGame `error` is emptied even on
// success, so old text never remains.
bool ContentReader::Finish(std::string* error) const {
    if (policy_ == ContentPolicy::KeepDefaults) {
        for (const std::string& fault : faults_) engine::Log::Warning(fault + "; the default is used");
        return true;
    }
    if (error) error->clear();
    if (faults_.empty()) return true;
    if (error) {
        for (const std::string& fault : faults_) {
            // The break goes between messages, not after the last, giving the one-per-line form
            // that LogFaults splits.
            if (!error->empty()) *error += "\n";
            *error += fault;
        }
    }
    return false;
}

}  // namespace Quarrytone
