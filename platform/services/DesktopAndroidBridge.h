#pragma once
// The desktop has no Android platform classes: this back end records each call in order and logs
// it at information level ("[AndroidBridge] ... (recorded on the desktop)").

#include <set>
#include <string>
#include <vector>

#include "platform/services/AndroidBridgeBackend.h"

namespace engine {

// One call as the desktop back end recorded it.
struct AndroidCall {
    using Kind = AndroidInvocation::Kind;
    Kind kind = Kind::Call;
    std::string target;     // class name, or the object's description ("android.content.Intent#1")
    std::string member;     // field or method name; empty for NewObject and CurrentActivity
    std::string signature;  // as the bridge marshalled it
    std::vector<AndroidValue> args;
    AndroidReply::ValueType result;  // what the back end answered
};

// Desktop back end. Every object made or returned gets a new id; a static String field reads as
// the text "<class>.<field>", any other result as false, 0 or "". Ids stay live until the bridge
// releases them.
class DesktopAndroidBridge : public AndroidBridgeBackend {
public:
    AndroidReply Invoke(const AndroidInvocation& call) override;
    void Release(int id) override;

    const std::vector<AndroidCall>& Calls() const { return calls_; }
    // Objects handed out and not yet released.
    std::size_t LiveObjectCount() const { return live_.size(); }

private:
    std::vector<AndroidCall> calls_;
    std::set<int> live_;
    int nextId_ = 1;
};

}  // namespace engine
