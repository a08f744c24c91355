#pragma once
// The JSON document model the game reads with: parse a text; test and index object members by
// key (members keep the order of the text); read a node as integer, boolean or text. A missing
// member reads as 0, false or empty.
//
// Integer reads truncate toward zero, accept a string holding a number and saturate at the 32-bit
// range; text reads of a number give its decimal text. Documents nested deeper than
// kMaxJsonDepth levels are refused, so no input can exhaust the stack, and so are objects of more
// than kMaxJsonMembers members (an ordered object finds its members by a linear search, so a
// huge one would take minutes to read).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;
inline constexpr long kMaxJsonMembers = 10000;

// A read-only view of one value of a document; a missing value is a none view.
class JsonNode {
public:
    JsonNode() = default;
    explicit JsonNode(const nlohmann::ordered_json* value) : value_(value) {}

    bool IsNone() const { return value_ == nullptr; }
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    bool Has(std::string_view key) const;
    // The member `key` of an object; a none view when absent or when this is not an object.
    JsonNode operator[](std::string_view key) const;
    // The element at `index` of an array; none when out of range.
    JsonNode At(std::size_t index) const;
    std::size_t Size() const;  // members or elements; 0 otherwise
    std::vector<std::string> Keys() const;

    // Whether the integer read finds a number here: a JSON number, or a string holding one.
    // Anything else (another string, a boolean, null, a list, an object) reads as 0.
    bool HoldsNumber() const;
    int AsInt() const;
    bool AsBool() const;
    double AsDouble() const;
    std::string AsText() const;
    // The value written as compact JSON ("ten" with its quotes, 0.5, [1,2]); empty for none.
    std::string Dump() const;

    const nlohmann::ordered_json* Raw() const { return value_; }

private:
    const nlohmann::ordered_json* value_ = nullptr;
};

// An owned parsed document.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    // Parses a text; nullopt on malformed or too deeply nested input, with the reason in *error.
    static std::optional<JsonDocument> Parse(std::string_view text, std::string* error = nullptr);

    JsonNode Root() const;

private:
    std::unique_ptr<nlohmann::ordered_json> root_;
};

// Integer conversion of a double: truncation toward zero, saturating at the 32-bit range, NaN 0.
int SaturatingTruncate(double value);

}  // namespace engine
