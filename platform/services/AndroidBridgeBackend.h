#pragma once
// The seam for the Android bridge: the phone build's JNI back end and the desktop recorder both
// implement it. The bridge hands each call over marshalled: the class and member, the JNI
// signature, the result type and the arguments; the back end runs it and answers with a raw
// value (objects as the back end's own ids) or the reason it failed. Main thread only; calls
// return at once.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/AndroidObject.h"
#include "platform/services/AndroidType.h"
#include "platform/services/AndroidValue.h"

namespace engine {

struct AndroidInvocation {
    enum class Kind { NewObject, GetStatic, Call, CallStatic, CurrentActivity };
    Kind kind = Kind::Call;
    std::string className;  // dotted Java class: the one named, or the target's for Call
    AndroidObject target;   // Call only
    std::string member;     // method or field; empty for NewObject and CurrentActivity
    // JNI signature of a method or constructor ("(Ljava/lang/String;)Landroid/content/Intent;"),
    // the type descriptor of a field ("Ljava/lang/String;"); empty for CurrentActivity.
    std::string signature;
    AndroidType returns = AndroidType::Void();  // NewObject: the class; CurrentActivity: android.app.Activity
    std::vector<AndroidValue> args;
};

// An object the back end holds, by its id; 0 is Java's null.
struct AndroidObjectRef {
    int id = 0;
    friend bool operator==(const AndroidObjectRef&, const AndroidObjectRef&) = default;
};

struct AndroidReply {
    using ValueType = std::variant<std::monostate, bool, int, std::int64_t, float, std::string, AndroidObjectRef>;
    // Of the invocation's result type: nothing for void (or a null String), text for String, the
    // id for Object.
    ValueType value;
    std::string error;  // the call failed (no such class or member, a Java exception): why

    static AndroidReply Failure(std::string reason) {
        AndroidReply reply;
        reply.error = std::move(reason);
        return reply;
    }
};

class AndroidBridgeBackend {
public:
    virtual ~AndroidBridgeBackend() = default;
    virtual AndroidReply Invoke(const AndroidInvocation& call) = 0;
    // The last handle to object `id` went; the back end may free it.
    virtual void Release(int id) = 0;
};

}  // namespace engine
