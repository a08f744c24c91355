#pragma once
// The seam for the Android bridge: the phone build's JNI back end and the desktop recorder both
// implement it. Calls run on the main thread and return at once.

#include <string>
#include <vector>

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

}  // namespace engine
