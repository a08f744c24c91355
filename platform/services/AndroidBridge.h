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
#include "platform/services/AndroidBridgeBackend.h"
#include "platform/services/DesktopAndroidBridge.h"

namespace engine {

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
