/*
 * Holds one argument or result as a variant, plus an optional class name that overrides the Java
 * type it is passed as. Type() combines the two into the type used to find a method, while the
 * getters look at the variant alone and fall back to a default on a mismatch.
 */
#include "platform/services/AndroidValue.h"

#include <type_traits>

namespace engine {

AndroidValue AndroidValue::Null(std::string javaClass) {
    AndroidValue value;
    value.passedAs_ = std::move(javaClass);
    return value;
}

AndroidValue AndroidValue::As(std::string javaClass) const {
    // Works on a copy, so the original keeps its own type. A second As replaces the first class.
    AndroidValue value = *this;
    value.passedAs_ = std::move(javaClass);
    return value;
}

std::optional<AndroidType> AndroidValue::Type() const {
    // IsObject() also holds for a null handle, so a null handle given a class has a type.
    const bool reference = IsNone() || IsText() || IsObject();
    if (!passedAs_.empty()) {
        // A primitive is not boxed: AndroidValue(5).As("java.lang.Object") has no type.
        if (!reference) return std::nullopt;
        // A text passed as another class becomes an Object type, not a String:
        // As("java.lang.CharSequence") gives the descriptor "Ljava/lang/CharSequence;".
        return AndroidType::Object(passedAs_);
    }
    // A null handle carries no class name to build a type from, so without an override it yields
    // none, as an empty value does.
    return std::visit(
        [](const auto& v) -> std::optional<AndroidType> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return std::nullopt;
            else if constexpr (std::is_same_v<V, bool>) return AndroidType::Boolean();
            else if constexpr (std::is_same_v<V, int>) return AndroidType::Int();
            else if constexpr (std::is_same_v<V, std::int64_t>) return AndroidType::Long();
            else if constexpr (std::is_same_v<V, float>) return AndroidType::Float();
            else if constexpr (std::is_same_v<V, std::string>) return AndroidType::String();
            else return v.IsNull() ? std::nullopt : std::optional<AndroidType>(AndroidType::Object(v.ClassName()));
        },
        value_);
}

std::string AndroidValue::Text() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    return {};
}

AndroidObject AndroidValue::Object() const {
    if (const auto* o = std::get_if<AndroidObject>(&value_)) return *o;
    return {};
}

bool AndroidValue::Bool() const {
    if (const auto* b = std::get_if<bool>(&value_)) return *b;
    return false;
}

std::int64_t AndroidValue::Integer() const {
    // An int is widened to 64 bits, so callers need not know which of the two came back.
    if (const auto* i = std::get_if<int>(&value_)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value_)) return *l;
    return 0;
}

float AndroidValue::Float() const {
    if (const auto* f = std::get_if<float>(&value_)) return *f;
    return 0.0f;
}

std::string AndroidValue::Describe() const {
    std::string text = std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return "null";
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>) return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, AndroidObject>) return v.Describe();
            else if constexpr (std::is_same_v<V, std::int64_t>) return std::to_string(v) + "L";
            else return std::to_string(v);
        },
        value_);
    // A text passed as another class reads like a Java cast: (java.lang.CharSequence) "Share Via".
    if (!passedAs_.empty()) text = "(" + passedAs_ + ") " + text;
    return text;
}

}  // namespace engine
