#pragma once
// The Android intents the platform services start through the bridge, from the app's current
// activity. Each returns at once: true when the system took the intent, false with the reason in
// `error` when a step failed (the bridge has logged the failing call).

#include <string>

namespace engine {

class AndroidBridge;

class AndroidIntents {
public:
    // The share chooser's title.
    static constexpr const char* kChooserTitle = "Share Via";

    // The system's share sheet for a text: an ACTION_SEND intent of type "text/plain" with the
    // text (EXTRA_TEXT) and, unless empty, the subject (EXTRA_SUBJECT), wrapped in a chooser
    // titled `chooserTitle`.
    static bool ShareText(AndroidBridge& bridge, const std::string& subject, const std::string& text,
                          const std::string& chooserTitle, std::string& error);

    // A link opened by the app that handles it (the browser; the store for a "market" link): an
    // ACTION_VIEW intent on the parsed URI. Fails when no app handles it.
    static bool ViewLink(AndroidBridge& bridge, const std::string& url, std::string& error);
};

}  // namespace engine
