/*
 * Stands in for Java by answering each call from its result type alone, then logs and stores the
 * call with that answer. Classes and members are not looked up, so an invented name succeeds too
 * and the reply's error stays empty. Object ids enter the live set when handed out and leave it on
 * Release.
 */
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

std::string LogLine(const AndroidCall& call) {
    switch (call.kind) {
        case AndroidCall::Kind::NewObject: return "new " + call.target + DescribeArgs(call.args);
        case AndroidCall::Kind::GetStatic: return "static " + call.target + "." + call.member;
        case AndroidCall::Kind::Call: return call.target + "." + call.member + DescribeArgs(call.args);
        case AndroidCall::Kind::CallStatic: return "static " + call.target + "." + call.member + DescribeArgs(call.args);
        case AndroidCall::Kind::CurrentActivity: return "current activity";
    }
    return call.member;
}

}  // namespace

AndroidReply DesktopAndroidBridge::Invoke(const AndroidInvocation& call) {
    AndroidReply reply;
    switch (call.returns.GetKind()) {
        case AndroidType::Kind::Void: break;
        case AndroidType::Kind::Boolean: reply.value = false; break;
        case AndroidType::Kind::Int: reply.value = 0; break;
        case AndroidType::Kind::Long: reply.value = std::int64_t{0}; break;
        case AndroidType::Kind::Float: reply.value = 0.0f; break;
        case AndroidType::Kind::String:
            // Reading ACTION_SEND of android.content.Intent gives
            // "android.content.Intent.ACTION_SEND", so a recorded argument shows which constant it
            // came from.
            reply.value = call.kind == AndroidInvocation::Kind::GetStatic ? call.className + "." + call.member : std::string();
            break;
        case AndroidType::Kind::Object:
            // Inserted before the increment, so the live id and the answered one match. Ids start
            // at 1 because 0 means null.
            live_.insert(nextId_);
            reply.value = AndroidObjectRef{nextId_++};
            break;
    }
    // The copied arguments share their object handles, so an object passed as an argument counts
    // as live for as long as its record exists. The target is kept as text and the result as a
    // bare id; neither holds an object.
    AndroidCall record{call.kind,
                       call.kind == AndroidInvocation::Kind::Call ? call.target.Describe() : call.className,
                       call.member,
                       call.signature,
                       call.args,
                       reply.value};
    if (call.kind == AndroidInvocation::Kind::CurrentActivity) record.target.clear();
    // Logged before the record is moved into the list, which leaves it emptied.
    Log::Info("[AndroidBridge] " + LogLine(record) + " (recorded on the desktop)");
    calls_.push_back(std::move(record));
    return reply;
}

// Erasing an id that is not in the set does nothing.
void DesktopAndroidBridge::Release(int id) { live_.erase(id); }

}  // namespace engine
