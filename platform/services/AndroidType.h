#pragma once
// The Java type of a value crossing the Android bridge: a call's result, a static field, or an
// argument passed as a class other than its own (a text passed as java.lang.CharSequence). JNI
// finds a method by its exact signature, return type included, so every call names its types.

#include <string>

namespace engine {

class AndroidType {
public:
    enum class Kind { Void, Boolean, Int, Long, Float, String, Object };

    static AndroidType Void() { return AndroidType(Kind::Void, ""); }
    static AndroidType Boolean() { return AndroidType(Kind::Boolean, ""); }
    static AndroidType Int() { return AndroidType(Kind::Int, ""); }
    static AndroidType Long() { return AndroidType(Kind::Long, ""); }
    static AndroidType Float() { return AndroidType(Kind::Float, ""); }
    static AndroidType String() { return AndroidType(Kind::String, "java.lang.String"); }
    // An object of the Java class `javaClass`, dotted ("android.content.Intent"; nested classes
    // with '$', "android.os.Build$VERSION").
    static AndroidType Object(std::string javaClass) { return AndroidType(Kind::Object, std::move(javaClass)); }

    Kind GetKind() const { return kind_; }
    // The class of a String or Object type; empty for the others.
    const std::string& ClassName() const { return className_; }
    // Strings and objects are references: they can be null and are passed as jobject.
    bool IsReference() const { return kind_ == Kind::String || kind_ == Kind::Object; }

    // The JNI type descriptor: "V", "Z", "I", "J", "F", "Ljava/lang/String;", "Landroid/content/Intent;".
    std::string Descriptor() const;
    // For logs: "void", "int", "java.lang.String", "android.content.Intent".
    std::string Describe() const;

    friend bool operator==(const AndroidType&, const AndroidType&) = default;

private:
    AndroidType(Kind kind, std::string className) : kind_(kind), className_(std::move(className)) {}

    Kind kind_;
    std::string className_;
};

// "android/content/Intent" for "android.content.Intent": the form JNI's FindClass takes.
std::string JniClassName(const std::string& javaClass);

}  // namespace engine
