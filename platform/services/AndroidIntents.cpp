/*
 * Builds an intent one bridge call at a time and starts it from the current activity. What one
 * step returns, such as an intent handle or a constant read from the Java class, becomes an
 * argument of a later one. The bridge keeps the failure of its latest call only, so each step is
 * checked before the next runs; otherwise the next call would replace the reason.
 */
#include "platform/services/AndroidIntents.h"

#include "platform/services/AndroidBridge.h"

namespace engine {

namespace {

const char* kIntent = "android.content.Intent";

// True while every bridge call so far succeeded; else the first reason goes to `error`.
bool Succeeded(const AndroidBridge& bridge, std::string& error) {
    // `error` stays untouched on success, so a text the caller put there beforehand survives.
    if (bridge.LastError().empty()) return true;
    error = bridge.LastError();
    return false;
}

}  // namespace

bool AndroidIntents::ShareText(AndroidBridge& bridge, const std::string& subject, const std::string& text,
                               const std::string& chooserTitle, std::string& error) {
    const AndroidType intentType = AndroidType::Object(kIntent);
    const AndroidObject intent = bridge.NewObject(kIntent);
    if (!Succeeded(bridge, error)) return false;
    const AndroidValue actionSend = bridge.GetStatic(kIntent, "ACTION_SEND", AndroidType::String());
    if (!Succeeded(bridge, error)) return false;
    // setAction returns the intent itself. The result is dropped, but its type must still be
    // named, because JNI matches the return type too.
    bridge.Call(intent, "setAction", intentType, {actionSend});
    if (!Succeeded(bridge, error)) return false;
    bridge.Call(intent, "setType", intentType, {"text/plain"});
    if (!Succeeded(bridge, error)) return false;
    // With an empty subject, EXTRA_SUBJECT is neither read nor put.
    if (!subject.empty()) {
        const AndroidValue subjectKey = bridge.GetStatic(kIntent, "EXTRA_SUBJECT", AndroidType::String());
        if (!Succeeded(bridge, error)) return false;
        bridge.Call(intent, "putExtra", intentType, {subjectKey, subject});
        if (!Succeeded(bridge, error)) return false;
    }
    const AndroidValue textKey = bridge.GetStatic(kIntent, "EXTRA_TEXT", AndroidType::String());
    if (!Succeeded(bridge, error)) return false;
    bridge.Call(intent, "putExtra", intentType, {textKey, text});
    if (!Succeeded(bridge, error)) return false;
    const AndroidObject activity = bridge.CurrentActivity();
    if (!Succeeded(bridge, error)) return false;
    // createChooser takes its title as a CharSequence.
    const AndroidValue chooser = bridge.CallStatic(kIntent, "createChooser", intentType,
                                                   {intent, AndroidValue(chooserTitle).As("java.lang.CharSequence")});
    if (!Succeeded(bridge, error)) return false;
    bridge.Call(activity, "startActivity", AndroidType::Void(), {chooser});
    return Succeeded(bridge, error);
}

bool AndroidIntents::ViewLink(AndroidBridge& bridge, const std::string& url, std::string& error) {
    const char* uriClass = "android.net.Uri";
    const AndroidValue uri = bridge.CallStatic(uriClass, "parse", AndroidType::Object(uriClass), {url});
    if (!Succeeded(bridge, error)) return false;
    const AndroidValue actionView = bridge.GetStatic(kIntent, "ACTION_VIEW", AndroidType::String());
    if (!Succeeded(bridge, error)) return false;
    // Picks the constructor Intent(String, Uri), so the action and the parsed link go in together
    // and no setter calls follow.
    const AndroidObject intent = bridge.NewObject(kIntent, {actionView, uri});
    if (!Succeeded(bridge, error)) return false;
    const AndroidObject activity = bridge.CurrentActivity();
    if (!Succeeded(bridge, error)) return false;
    // Android throws ActivityNotFoundException here when no app handles the link, so this last
    // check decides the result.
    bridge.Call(activity, "startActivity", AndroidType::Void(), {intent});
    return Succeeded(bridge, error);
}

}  // namespace engine
