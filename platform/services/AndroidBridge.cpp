#include "platform/services/AndroidBridge.h"

#include "platform/core/Engine.h"

namespace engine {

AndroidBridge::AndroidBridge(std::unique_ptr<AndroidBridgeBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<DesktopAndroidBridge>();
}

AndroidBridge* AndroidBridge::Of(Engine& engine) { return engine.GetSystem<AndroidBridge>(); }

AndroidObject AndroidBridge::NewObject(const std::string& className, const std::vector<AndroidValue>& args) {
    return backend_->NewObject(className, args);
}

AndroidValue AndroidBridge::GetStatic(const std::string& className, const std::string& field) {
    return backend_->GetStatic(className, field);
}

AndroidValue AndroidBridge::Call(const AndroidObject& target, const std::string& method,
                                 const std::vector<AndroidValue>& args) {
    return backend_->Call(target, method, args);
}

AndroidValue AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                       const std::vector<AndroidValue>& args) {
    return backend_->CallStatic(className, method, args);
}

AndroidObject AndroidBridge::CurrentActivity() { return backend_->CurrentActivity(); }

const DesktopAndroidBridge* AndroidBridge::Desktop() const {
    return dynamic_cast<const DesktopAndroidBridge*>(backend_.get());
}

}  // namespace engine
