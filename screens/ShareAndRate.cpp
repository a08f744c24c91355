/*
 * Starts the share routine from a button click and opens the rate link. The routine gives up with
 * a logged warning when the bridge or a text is lacking, and logs the error when the dialog fails
 * to open, so the caller gets no result to check.
 */
#include "screens/ShareAndRate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/AndroidIntents.h"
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
    // The order is the priority: the store link, the share text, the subject. Without an AppInfo
    // the middle entry is an empty view, so the choice passes on to the subject.
    const std::string text = FirstFilledIn({body, info ? std::string_view(info->SHARE_TEXT) : std::string_view(), subject});
    if (text.empty()) {
        engine::Log::Warning("[ShareAndRate] Nothing to share: the store link, the share text and the subject are "
                             "still placeholders; the share dialog was not opened.");
        co_return;
    }
    std::string error;
    // The same filter with a single candidate keeps a placeholder subject out of the intent.
    if (!engine::AndroidIntents::ShareText(*bridge, FirstFilledIn({subject}), text, engine::AndroidIntents::kChooserTitle, error)) {
        engine::Log::Warning("[ShareAndRate] The share dialog could not be opened: " + error);
    }
}

void ShareAndRate::RateUs() {
    if (engine::LinkOpener* opener = engine::LinkOpener::Of(GetEngine())) opener->Open(rateLink);
}
