#pragma once
// Values passed to and returned from Android calls: nothing, a boolean, an int, a long, a float,
// a text or a Java object handle. A text or an object can be passed as another Java class than
// its own (As), and a null can be passed as a given class (Null): JNI looks methods up by their
// declared parameter types.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/services/AndroidObject.h"
#include "platform/services/AndroidType.h"

namespace engine {

class AndroidValue {
public:
    using Storage = std::variant<std::monostate, bool, int, std::int64_t, float, std::string, AndroidObject>;

    AndroidValue() = default;
    AndroidValue(bool v) : value_(v) {}
    AndroidValue(int v) : value_(v) {}
    AndroidValue(std::int64_t v) : value_(v) {}
    AndroidValue(float v) : value_(v) {}
    AndroidValue(const char* v) : value_(std::string(v)) {}
    AndroidValue(std::string v) : value_(std::move(v)) {}
    AndroidValue(AndroidObject v) : value_(std::move(v)) {}

    // Java's null, passed as the class `javaClass`.
    static AndroidValue Null(std::string javaClass);
    // This text, object or null passed as the class `javaClass` (a supertype the method declares,
    // such as java.lang.CharSequence for a title). A number or boolean cannot be: its Type() is
    // then none, and a call refuses it.
    AndroidValue As(std::string javaClass) const;

    // The Java type the value is passed as; none for a null without a class, or a number given a class.
    std::optional<AndroidType> Type() const;

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsObject() const { return std::holds_alternative<AndroidObject>(value_); }
    // The value of that kind, or "", a null handle, false or 0 for another kind.
    std::string Text() const;
    AndroidObject Object() const;
    bool Bool() const;
    std::int64_t Integer() const;  // an int or a long
    float Float() const;
    // For logs: texts quoted, objects described.
    std::string Describe() const;
    const Storage& Raw() const { return value_; }

    friend bool operator==(const AndroidValue&, const AndroidValue&) = default;

private:
    Storage value_;
    std::string passedAs_;  // the class it is passed as, when not its own
};

}  // namespace engine
