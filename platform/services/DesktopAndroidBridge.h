#pragma once
// The desktop has no Android platform classes: this back end records each call in order and logs
// it at information level ("[AndroidBridge] ... (recorded on the desktop)").

#include <string>
#include <vector>

#include "platform/services/AndroidBridgeBackend.h"

namespace engine {

// One call as the desktop back end recorded it.
struct AndroidCall {
    enum class Kind { NewObject, GetStatic, Call, CallStatic, CurrentActivity };
    Kind kind = Kind::Call;
    std::string target;  // class name, or the object's description ("android.content.Intent#1")
    std::string member;  // field or method name; empty for NewObject and CurrentActivity
    std::vector<AndroidValue> args;
};

// Desktop back end. Objects get increasing ids; a static field reads as the text
// "<class>.<field>"; every method call returns a new object of class "<class>.<method>" (so a
// returned object, such as a chooser, can be passed on).
class DesktopAndroidBridge : public AndroidBridgeBackend {
public:
    AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args) override;
    AndroidValue GetStatic(const std::string& className, const std::string& field) override;
    AndroidValue Call(const AndroidObject& target, const std::string& method,
                      const std::vector<AndroidValue>& args) override;
    AndroidValue CallStatic(const std::string& className, const std::string& method,
                            const std::vector<AndroidValue>& args) override;
    AndroidObject CurrentActivity() override;

    const std::vector<AndroidCall>& Calls() const { return calls_; }

private:
    AndroidObject Make(std::string className);
    void Record(AndroidCall call);

    std::vector<AndroidCall> calls_;
    int nextId_ = 1;
};

}  // namespace engine
