#pragma once
// One value of a saved record: a text, a boolean, an integer, a list of values or a map
// (SaveRecord). Values are immutable once made and cheap to copy (a nested map is shared).
// Floating-point numbers and pointers other than C strings are refused at compile time, so a
// stray double or pointer never turns silently into a boolean.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quarrytone {

class SaveRecord;

class SaveValue {
public:
    enum class Kind { Text, Bool, Int, List, Map };
    using List = std::vector<SaveValue>;

    SaveValue(std::string text) : value_(std::move(text)) {}
    SaveValue(std::string_view text) : value_(std::string(text)) {}
    // A null pointer is an empty text.
    SaveValue(const char* text) : value_(std::string(text ? text : "")) {}
    SaveValue(bool flag) : value_(flag) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    SaveValue(T number) : value_(static_cast<std::int64_t>(number)) {}
    SaveValue(List list) : value_(std::move(list)) {}
    SaveValue(SaveRecord record);

    template <std::floating_point T>
    SaveValue(T) = delete;
    template <class T>
    SaveValue(T*) = delete;

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }

    // Readers of the value's own kind; reading another kind gives an empty text, false, 0, an
    // empty list or an empty map.
    const std::string& AsText() const;
    bool AsBool() const;
    std::int64_t AsInt() const;
    const List& AsList() const;
    const SaveRecord& AsMap() const;

    friend bool operator==(const SaveValue& a, const SaveValue& b);

private:
    // The order follows Kind.
    std::variant<std::string, bool, std::int64_t, List, std::shared_ptr<const SaveRecord>> value_;
};

}  // namespace Quarrytone
