/*
 * Spells a type in two forms, the JNI descriptor for signatures and the Java name for logs, both
 * chosen by the kind.
 */
#include "platform/services/AndroidType.h"

#include <algorithm>

namespace engine {

std::string JniClassName(const std::string& javaClass) {
    std::string name = javaClass;
    // Only dots change: "android.os.Build$VERSION" becomes "android/os/Build$VERSION", keeping the
    // '$' of a nested class.
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

std::string AndroidType::Descriptor() const {
    switch (kind_) {
        case Kind::Void: return "V";
        case Kind::Boolean: return "Z";
        case Kind::Int: return "I";
        case Kind::Long: return "J";
        case Kind::Float: return "F";
        case Kind::String:
        case Kind::Object: return "L" + JniClassName(className_) + ";";
    }
    // Reached only if the kind holds no listed enumerator; it then reads as void.
    return "V";
}

std::string AndroidType::Describe() const {
    switch (kind_) {
        case Kind::Void: return "void";
        case Kind::Boolean: return "boolean";
        case Kind::Int: return "int";
        case Kind::Long: return "long";
        case Kind::Float: return "float";
        case Kind::String:
        case Kind::Object: return className_;
    }
    return "void";
}

}  // namespace engine
