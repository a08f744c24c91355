#include "platform/services/AndroidValue.h"

#include <type_traits>

namespace engine {

std::string AndroidObject::Describe() const { return IsNull() ? "null" : className + "#" + std::to_string(id); }

std::string AndroidValue::Text() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    return {};
}

AndroidObject AndroidValue::Object() const {
    if (const auto* o = std::get_if<AndroidObject>(&value_)) return *o;
    return {};
}

std::string AndroidValue::Describe() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return "none";
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>) return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, AndroidObject>) return v.Describe();
            else return std::to_string(v);
        },
        value_);
}

}  // namespace engine
