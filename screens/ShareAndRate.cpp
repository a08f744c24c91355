#include "screens/ShareAndRate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/LinkOpener.h"
#include "screens/AppInfo.h"
#include "screens/ShareText.h"

void ShareAndRate::OnAndroidTextSharingClick() { StartRoutine(ShareAndroidText()); }

engine::Routine ShareAndRate::ShareAndroidText() {
    co_await engine::WaitEndOfFrame{};
    engine::AndroidBridge* bridge = engine::AndroidBridge::Of(GetEngine());
    if (!bridge) {
        engine::Log::Warning("[ShareAndRate] No Android bridge; the share dialog was not opened.");
        co_return;
    }
    const AppInfo* info = AppInfo::Instance();
    const std::string text = FirstFilledIn({body, info ? std::string_view(info->SHARE_TEXT) : std::string_view(), subject});
    if (text.empty()) {
        engine::Log::Warning("[ShareAndRate] Nothing to share: the store link, the share text and the subject are "
                             "still placeholders; the share dialog was not opened.");
        co_return;
    }
    const std::string intentClass = "android.content.Intent";
    const engine::AndroidObject intent = bridge->NewObject(intentClass);
    const engine::AndroidValue actionSend = bridge->GetStatic(intentClass, "ACTION_SEND");
    bridge->Call(intent, "setAction", {actionSend});
    bridge->Call(intent, "setType", {"text/plain"});
    bridge->Call(intent, "putExtra", {bridge->GetStatic(intentClass, "EXTRA_SUBJECT"), FirstFilledIn({subject})});
    bridge->Call(intent, "putExtra", {bridge->GetStatic(intentClass, "EXTRA_TEXT"), text});
    const engine::AndroidObject activity = bridge->CurrentActivity();
    const engine::AndroidValue chooser = bridge->CallStatic(intentClass, "createChooser", {intent, "Share Via"});
    bridge->Call(activity, "startActivity", {chooser});
}

void ShareAndRate::RateUs() {
    if (engine::LinkOpener* opener = engine::LinkOpener::Of(GetEngine())) opener->Open(rateLink);
}
