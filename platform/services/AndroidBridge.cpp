/*
 * Carries calls to Java objects and classes through a replaceable back end. The public methods
 * only fill in an AndroidInvocation; Run checks it, adds the JNI signature, invokes the back end
 * and converts the reply to the type the caller asked for. Problems found on the way go through
 * Fail, which logs them and returns an empty value, so callers get no exception from these checks.
 */
#include "platform/services/AndroidBridge.h"

#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

const char* kActivityClass = "android.app.Activity";

std::string DescribeArgs(const std::vector<AndroidValue>& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].Describe();
    }
    return out + ")";
}

std::string DescribeCall(const AndroidInvocation& call) {
    switch (call.kind) {
        case AndroidInvocation::Kind::NewObject: return "new " + call.className + DescribeArgs(call.args);
        case AndroidInvocation::Kind::GetStatic: return call.className + "." + call.member;
        case AndroidInvocation::Kind::Call: return call.target.Describe() + "." + call.member + DescribeArgs(call.args);
        case AndroidInvocation::Kind::CallStatic: return call.className + "." + call.member + DescribeArgs(call.args);
        case AndroidInvocation::Kind::CurrentActivity: return "the current activity";
    }
    // Reached only by a kind outside the named values.
    return call.member;
}

// The JNI signature of a method returning `returns` with `args`; empty with `error` set when an
// argument has no Java type.
std::string MethodSignature(const AndroidType& returns, const std::vector<AndroidValue>& args, std::string& error) {
    std::string signature = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::optional<AndroidType> type = args[i].Type();
        if (!type) {
            // Counted from one for the reader, so args[1] is reported as argument 2.
            error = "argument " + std::to_string(i + 1) + " (" + args[i].Describe() + ") has no Java type";
            return {};
        }
        signature += type->Descriptor();
    }
    return signature + ")" + returns.Descriptor();
}

// The reply as a value of the call's result type; false when it holds another kind.
bool ToValue(const AndroidReply& reply, const AndroidType& type, const std::weak_ptr<AndroidBridgeBackend>& owner,
             AndroidValue& out) {
    using Kind = AndroidType::Kind;
    // The visitor is compiled once for each type the reply can hold. The match is exact, with no
    // widening: an int answering a call that returns a long is refused. The out value is written
    // even when the result is false, so use it only on true.
    return std::visit(
        [&](const auto& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                out = AndroidValue();
                return type.GetKind() == Kind::Void || type.IsReference();  // a reference may be null
            } else if constexpr (std::is_same_v<V, AndroidObjectRef>) {
                // The object takes the class name the caller asked for, not one reported by the
                // back end. The owner is handed over as a weak pointer, which by itself does not
                // keep the back end alive.
                out = AndroidValue(AndroidObject(v.id, type.ClassName(), owner));
                return type.GetKind() == Kind::Object;
            } else {
                out = AndroidValue(v);
                if constexpr (std::is_same_v<V, bool>) return type.GetKind() == Kind::Boolean;
                else if constexpr (std::is_same_v<V, int>) return type.GetKind() == Kind::Int;
                else if constexpr (std::is_same_v<V, std::int64_t>) return type.GetKind() == Kind::Long;
                else if constexpr (std::is_same_v<V, float>) return type.GetKind() == Kind::Float;
                else return type.GetKind() == Kind::String;
            }
        },
        reply.value);
}

}  // namespace

AndroidBridge::AndroidBridge(std::unique_ptr<AndroidBridgeBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_shared<DesktopAndroidBridge>();
}

AndroidBridge* AndroidBridge::Of(Engine& engine) { return engine.GetSystem<AndroidBridge>(); }

AndroidObject AndroidBridge::NewObject(const std::string& className, const std::vector<AndroidValue>& args) {
    // The signature is left empty here, as in the other calls; Run fills it in. These initialisers
    // go by position, so they must follow the field order of AndroidInvocation.
    AndroidInvocation call{AndroidInvocation::Kind::NewObject, className, {}, "", "", AndroidType::Object(className), args};
    return Run(std::move(call)).Object();
}

AndroidValue AndroidBridge::GetStatic(const std::string& className, const std::string& field, const AndroidType& type) {
    return Run({AndroidInvocation::Kind::GetStatic, className, {}, field, "", type, {}});
}

AndroidValue AndroidBridge::Call(const AndroidObject& target, const std::string& method, const AndroidType& returns,
                                 const std::vector<AndroidValue>& args) {
    return Run({AndroidInvocation::Kind::Call, target.ClassName(), target, method, "", returns, args});
}

AndroidValue AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                       const AndroidType& returns, const std::vector<AndroidValue>& args) {
    return Run({AndroidInvocation::Kind::CallStatic, className, {}, method, "", returns, args});
}

AndroidObject AndroidBridge::CurrentActivity() {
    return Run({AndroidInvocation::Kind::CurrentActivity, kActivityClass, {}, "", "", AndroidType::Object(kActivityClass), {}})
        .Object();
}

AndroidValue AndroidBridge::Run(AndroidInvocation call) {
    // Cleared at the start of each call, so lastError_ speaks only of the latest one. It also
    // tells a null reply from a failure, as both give an empty value.
    lastError_.clear();
    using Kind = AndroidInvocation::Kind;
    if (call.kind == Kind::Call && call.target.IsNull()) return Fail(call, "the object is null");
    std::string error;
    switch (call.kind) {
        case Kind::GetStatic:
            if (call.returns.GetKind() == AndroidType::Kind::Void) return Fail(call, "a field cannot be void");
            call.signature = call.returns.Descriptor();
            break;
        // JNI treats a constructor as a method returning void, so a constructor taking one int is
        // (I)V, while call.returns keeps the class for converting the reply.
        case Kind::NewObject: call.signature = MethodSignature(AndroidType::Void(), call.args, error); break;
        case Kind::Call:
        case Kind::CallStatic: call.signature = MethodSignature(call.returns, call.args, error); break;
        case Kind::CurrentActivity: break;
    }
    // Checked before Invoke, so a call with an untyped argument does not reach the back end.
    if (!error.empty()) return Fail(call, error);

    const AndroidReply reply = backend_->Invoke(call);
    // Empty text means success, so a back end that fails has to give a reason.
    if (!reply.error.empty()) return Fail(call, reply.error);
    AndroidValue result;
    if (!ToValue(reply, call.returns, backend_, result)) {
        return Fail(call, "the back end answered with another kind of value than " + call.returns.Describe());
    }
    return result;
}

// The count runs on across calls, unlike lastError_, which holds just the newest reason.
AndroidValue AndroidBridge::Fail(const AndroidInvocation& call, const std::string& reason) {
    lastError_ = reason;
    ++failures_;
    Log::Warning("[AndroidBridge] " + DescribeCall(call) + " failed: " + reason);
    return {};
}

// Gives nullptr when another kind of back end was passed in.
const DesktopAndroidBridge* AndroidBridge::Desktop() const {
    return dynamic_cast<const DesktopAndroidBridge*>(backend_.get());
}

}  // namespace engine
