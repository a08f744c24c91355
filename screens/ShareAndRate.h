#pragma once
// The Android share dialog for the app's store page, and a rate link, for button bindings.
// The share runs as a routine that resumes once, at the end of the frame in which it was
// started, and then makes an ACTION_SEND intent with a chooser through the Android bridge
// (AndroidIntents::ShareText; the subject is left out while it is empty or a placeholder).
// The message is the store link; while that is still a placeholder it is AppInfo's share text,
// without a link (and failing that the subject), so no placeholder ever reaches the people the
// player shares with. With nothing filled in, no dialog opens and a warning says why.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class ShareAndRate : public engine::Component {
public:
    std::string subject = "Install this amazing Game";
    std::string body = "[Store page URL]";   // the shared message: the app's store page (a setting)
    std::string rateLink = "[Rate us URL]";  // the app's store page for RateUs (a setting)

    // Starts ShareAndroidText.
    void OnAndroidTextSharingClick();
    engine::Routine ShareAndroidText();
    // Nothing to do on iOS: the share sheet is the platform's own.
    void OniOSTextSharingClick() {}
    // Opens rateLink with the link opener; a placeholder is refused with a warning.
    void RateUs();
};
