/*
 * Screens a JSON text in one cheap pass, parses it with nlohmann::ordered_json, and reads the
 * resulting tree through small views. JsonDocument::Parse is the way in: ShapeOf measures the text
 * first, and only a text within both limits reaches the parser. The document owns the tree, while
 * each JsonNode is just a pointer into it, so views survive a move of the document but dangle once
 * the tree is destroyed. Reads never throw on a wrong type; they fall back to 0, false or empty,
 * and strings holding numbers go through ParseNumberText.
 */
#include "platform/core/Json.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using json = nlohmann::ordered_json;

// The range tests come before the cast because converting an out-of-range double to int is
// undefined behaviour. So 3e9 gives 2147483647, infinities saturate too, and -2.9 gives -2.
int SaturatingTruncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(value));
}

namespace {
// The shape of a text that decides whether it is parsed at all: the deepest nesting of arrays and
// objects, and the most members (commas + 1) of one object, ignoring brackets inside strings.
struct TextShape {
    // Reaches at most kMaxJsonDepth + 1, since the scan stops there.
    int deepest = 0;
    // Stays 0 when no object holds a comma, so an object with one member does not register.
    long largestObject = 0;
};

// Tracks only strings, brackets and commas; whether the text is valid JSON is left to the parser.
// For {"a":1,"b":[1,2,3]} it gives depth 2 and 2 members, as the commas inside the array belong to
// the array's entry.
TextShape ShapeOf(std::string_view text) {
    TextShape shape;
    // Per open bracket: whether it is an object, and its commas so far (objects beyond the limit
    // of depth are never parsed, so the stack stays small).
    struct Open {
        bool object;
        long commas;
    };
    std::vector<Open> open;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // A backslash shields exactly one character, so in "a\\" the second backslash is
            // consumed and the quote after it closes the string.
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            open.push_back({ch == '{', 0});
            shape.deepest = std::max(shape.deepest, static_cast<int>(open.size()));
            // Leaves largestObject incomplete, which is why Parse tests the depth first.
            if (shape.deepest > kMaxJsonDepth) return shape;
        } else if (ch == ']' || ch == '}') {
            // A stray closing bracket is skipped here and rejected later by the parser.
            if (!open.empty()) open.pop_back();
        } else if (ch == ',' && !open.empty() && open.back().object) {
            // The increment happens before the addition: the first comma makes commas 1 and the
            // member count 2.
            shape.largestObject = std::max(shape.largestObject, ++open.back().commas + 1);
        }
    }
    return shape;
}

// Reads a whole string as a number (surrounding spaces allowed).
std::optional<double> ParseNumberText(const std::string& s) {
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (*begin == '\0') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    // An overflowing text such as "1e999" comes back as infinity and still counts as a number;
    // AsInt then saturates it.
    const double v = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Anything left over refuses the whole text, so "12abc" is no number rather than 12.
    if (*end != '\0') return std::nullopt;
    return v;
}
}  // namespace

bool JsonNode::IsObject() const { return value_ && value_->is_object(); }
bool JsonNode::IsArray() const { return value_ && value_->is_array(); }
bool JsonNode::IsString() const { return value_ && value_->is_string(); }
bool JsonNode::IsNumber() const { return value_ && value_->is_number(); }
bool JsonNode::IsBool() const { return value_ && value_->is_boolean(); }

bool JsonNode::Has(std::string_view key) const {
    return IsObject() && value_->find(key) != value_->end();
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    auto it = value_->find(key);
    // The view points at the element inside the tree; nothing is copied.
    return it == value_->end() ? JsonNode() : JsonNode(&*it);
}

JsonNode JsonNode::At(std::size_t index) const {
    // The bounds test is needed because the library's const index operator does not check.
    if (!IsArray() || index >= value_->size()) return {};
    return JsonNode(&(*value_)[index]);
}

std::size_t JsonNode::Size() const {
    // The library reports size 1 for a string, number or boolean, so those are filtered out to
    // give 0.
    return (IsObject() || IsArray()) ? value_->size() : 0;
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
    return keys;
}

double JsonNode::AsDouble() const {
    if (!value_) return 0.0;
    if (value_->is_number()) return value_->get<double>();
    if (value_->is_string()) return ParseNumberText(value_->get_ref<const std::string&>()).value_or(0.0);
    return 0.0;
}

bool JsonNode::HoldsNumber() const {
    if (!value_) return false;
    if (value_->is_number()) return true;
    return value_->is_string() && ParseNumberText(value_->get_ref<const std::string&>()).has_value();
}

int JsonNode::AsInt() const {
    if (!value_) return 0;
    // The library counts unsigned values as integers too, and its parser stores non-negative
    // integers as unsigned. This branch therefore takes the negative ones from a parsed text, and
    // the next takes the rest.
    if (value_->is_number_integer() && !value_->is_number_unsigned()) {
        const auto v = value_->get<std::int64_t>();
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    if (value_->is_number_unsigned()) {
        const auto v = value_->get<std::uint64_t>();
        // Compared in 64 bits before narrowing, so 4000000000 becomes 2147483647 instead of
        // wrapping.
        return v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                               : static_cast<int>(v);
    }
    if (value_->is_number_float()) return SaturatingTruncate(value_->get<double>());
    if (value_->is_string()) {
        const auto v = ParseNumberText(value_->get_ref<const std::string&>());
        return v ? SaturatingTruncate(*v) : 0;
    }
    return 0;
}

bool JsonNode::AsBool() const {
    if (!value_) return false;
    if (value_->is_boolean()) return value_->get<bool>();
    if (value_->is_number()) return value_->get<double>() != 0.0;
    if (value_->is_string()) {
        const auto& s = value_->get_ref<const std::string&>();
        if (s == "true" || s == "True" || s == "TRUE") return true;
        // Works on the untruncated number: "0.5" is true here although AsInt reads it as 0. Text
        // that is no number, such as "yes", is false.
        const auto v = ParseNumberText(s);
        return v && *v != 0.0;
    }
    return false;
}

std::string JsonNode::AsText() const {
    if (!value_) return {};
    if (value_->is_string()) return value_->get<std::string>();
    if (value_->is_number() || value_->is_boolean()) return value_->dump();
    return {};
}

std::string JsonNode::Dump() const {
    if (!value_) return {};
    // The replace handler substitutes invalid UTF-8 inside strings, where the default handler
    // would throw.
    return value_->dump(-1, ' ', false, json::error_handler_t::replace);
}

// These are defaulted here because the header only forward-declares the JSON type, and destroying
// the unique_ptr needs the complete one.
JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
    const TextShape shape = ShapeOf(text);
    if (shape.deepest > kMaxJsonDepth) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    if (shape.largestObject > kMaxJsonMembers) {
        if (error) *error = "an object has more than " + std::to_string(kMaxJsonMembers) + " members";
        return std::nullopt;
    }
    json parsed;
    // Parser exceptions end here, so malformed text reaches the caller as nullopt. On success
    // *error is left untouched.
    try {
        parsed = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    JsonDocument doc;
    doc.root_ = std::make_unique<json>(std::move(parsed));
    return doc;
}

// A default-constructed or moved-from document has no tree and yields a none view.
JsonNode JsonDocument::Root() const { return JsonNode(root_.get()); }

}  // namespace engine
