#include "platform/services/DesktopAndroidBridge.h"

#include "platform/core/Log.h"

namespace engine {

namespace {
std::string DescribeArgs(const std::vector<AndroidValue>& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].Describe();
    }
    return out + ")";
}
}  // namespace

AndroidObject DesktopAndroidBridge::Make(std::string className) { return AndroidObject{nextId_++, std::move(className)}; }

void DesktopAndroidBridge::Record(AndroidCall call) {
    std::string line = "[AndroidBridge] ";
    switch (call.kind) {
        case AndroidCall::Kind::NewObject: line += "new " + call.target + DescribeArgs(call.args); break;
        case AndroidCall::Kind::GetStatic: line += "static " + call.target + "." + call.member; break;
        case AndroidCall::Kind::Call: line += call.target + "." + call.member + DescribeArgs(call.args); break;
        case AndroidCall::Kind::CallStatic:
            line += "static " + call.target + "." + call.member + DescribeArgs(call.args);
            break;
        case AndroidCall::Kind::CurrentActivity: line += "current activity"; break;
    }
    Log::Info(line + " (recorded on the desktop)");
    calls_.push_back(std::move(call));
}

AndroidObject DesktopAndroidBridge::NewObject(const std::string& className, const std::vector<AndroidValue>& args) {
    Record({AndroidCall::Kind::NewObject, className, "", args});
    return Make(className);
}

AndroidValue DesktopAndroidBridge::GetStatic(const std::string& className, const std::string& field) {
    Record({AndroidCall::Kind::GetStatic, className, field, {}});
    return AndroidValue(className + "." + field);
}

AndroidValue DesktopAndroidBridge::Call(const AndroidObject& target, const std::string& method,
                                        const std::vector<AndroidValue>& args) {
    Record({AndroidCall::Kind::Call, target.Describe(), method, args});
    return AndroidValue(Make(target.className + "." + method));
}

AndroidValue DesktopAndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                              const std::vector<AndroidValue>& args) {
    Record({AndroidCall::Kind::CallStatic, className, method, args});
    return AndroidValue(Make(className + "." + method));
}

AndroidObject DesktopAndroidBridge::CurrentActivity() {
    Record({AndroidCall::Kind::CurrentActivity, "", "", {}});
    return Make("android.app.Activity");
}

}  // namespace engine
