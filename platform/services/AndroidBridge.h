#pragma once
// Calls into Android platform classes by name: make objects, read static fields, call methods and
// static methods, and reach the app's current activity. Each call names its result type, and the
// bridge derives the JNI signature from it and from the arguments' types (a text is a
// java.lang.String unless passed As another class). The phone build plugs its JNI back end into
// the AndroidBridgeBackend seam; the desktop back end (DesktopAndroidBridge) records every call
// and logs it at information level ("[AndroidBridge] ..."). Reach it with
// AndroidBridge::Of(engine) (nullptr when the engine has none). Main thread only.
//
// A call that fails (no such class or member, a Java exception, a null target, an argument with no
// Java type) logs a warning naming the call and the reason, returns nothing (a null handle for an
// object) and leaves the reason in LastError() until the next call.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AndroidBridgeBackend.h"
#include "platform/services/DesktopAndroidBridge.h"

namespace engine {

class AndroidBridge : public EngineSystem {
public:
    // nullptr: the desktop back end.
    explicit AndroidBridge(std::unique_ptr<AndroidBridgeBackend> backend = nullptr);
    static AndroidBridge* Of(Engine& engine);

    AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args = {});
    AndroidValue GetStatic(const std::string& className, const std::string& field, const AndroidType& type);
    AndroidValue Call(const AndroidObject& target, const std::string& method, const AndroidType& returns,
                      const std::vector<AndroidValue>& args = {});
    AndroidValue CallStatic(const std::string& className, const std::string& method, const AndroidType& returns,
                            const std::vector<AndroidValue>& args = {});
    AndroidObject CurrentActivity();

    // Why the last call failed; empty when it succeeded.
    const std::string& LastError() const { return lastError_; }
    int FailureCount() const { return failures_; }

    // The desktop back end's record, or nullptr with another back end.
    const DesktopAndroidBridge* Desktop() const;

private:
    AndroidValue Run(AndroidInvocation call);
    AndroidValue Fail(const AndroidInvocation& call, const std::string& reason);

    std::shared_ptr<AndroidBridgeBackend> backend_;  // shared so handles can release after the bridge is gone
    std::string lastError_;
    int failures_ = 0;
};

}  // namespace engine
