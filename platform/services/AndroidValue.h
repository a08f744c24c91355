#pragma once
// Values passed to and returned from Android calls: nothing, a boolean, an integer, a float, a
// text or a platform object handle.

#include <string>
#include <variant>

namespace engine {

// A handle to a platform object living on the other side of the bridge. id 0 is no object.
struct AndroidObject {
    int id = 0;
    std::string className;

    bool IsNull() const { return id == 0; }
    // "android.content.Intent#3", for logs.
    std::string Describe() const;
    friend bool operator==(const AndroidObject&, const AndroidObject&) = default;
};

class AndroidValue {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, AndroidObject>;

    AndroidValue() = default;
    AndroidValue(bool v) : value_(v) {}
    AndroidValue(int v) : value_(v) {}
    AndroidValue(float v) : value_(v) {}
    AndroidValue(const char* v) : value_(std::string(v)) {}
    AndroidValue(std::string v) : value_(std::move(v)) {}
    AndroidValue(AndroidObject v) : value_(std::move(v)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsObject() const { return std::holds_alternative<AndroidObject>(value_); }
    // The text, or "" for another kind.
    std::string Text() const;
    // The object, or a null handle for another kind.
    AndroidObject Object() const;
    // For logs: texts quoted, objects described.
    std::string Describe() const;
    const Storage& Raw() const { return value_; }

    friend bool operator==(const AndroidValue&, const AndroidValue&) = default;

private:
    Storage value_;
};

}  // namespace engine
