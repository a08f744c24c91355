#pragma once
// Calls into Android platform classes by name: make objects, read static fields, call methods and
// static methods, and reach the app's current activity. The phone build plugs its JNI back end
// into the AndroidBridgeBackend seam; the desktop back end (DesktopAndroidBridge) records every
// call and logs it at information level ("[AndroidBridge] ..."). Reach it with
// AndroidBridge::Of(engine) (nullptr when the engine has none). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AndroidValue.h"

namespace engine {

class AndroidBridgeBackend {
public:
    virtual ~AndroidBridgeBackend() = default;
    virtual AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args) = 0;
    virtual AndroidValue GetStatic(const std::string& className, const std::string& field) = 0;
    virtual AndroidValue Call(const AndroidObject& target, const std::string& method,
                              const std::vector<AndroidValue>& args) = 0;
    virtual AndroidValue CallStatic(const std::string& className, const std::string& method,
                                    const std::vector<AndroidValue>& args) = 0;
    virtual AndroidObject CurrentActivity() = 0;
};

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

class AndroidBridge : public EngineSystem {
public:
    // nullptr: the desktop back end.
    explicit AndroidBridge(std::unique_ptr<AndroidBridgeBackend> backend = nullptr);
    static AndroidBridge* Of(Engine& engine);

    AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args = {});
    AndroidValue GetStatic(const std::string& className, const std::string& field);
    AndroidValue Call(const AndroidObject& target, const std::string& method, const std::vector<AndroidValue>& args = {});
    AndroidValue CallStatic(const std::string& className, const std::string& method,
                            const std::vector<AndroidValue>& args = {});
    AndroidObject CurrentActivity();

    // The desktop back end's record, or nullptr with another back end.
    const DesktopAndroidBridge* Desktop() const;

private:
    std::unique_ptr<AndroidBridgeBackend> backend_;
};

}  // namespace engine
