/*
 * Runs the notice as one coroutine, which Show stops and starts afresh and which plays both fades
 * and switches the node off.
 */
#include "screens/ToastNotice.h"

#include "framework/UIAnimation.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

using Quarrytone::UIAnimation;

void ToastNotice::Show(const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
    // Without this, the earlier run's pending wait would end the new notice early.
    StopRoutine(routine_);
    GetNode()->SetActive(true);
    showing_ = true;
    routine_ = StartRoutine(Run());
}

engine::Routine ToastNotice::Run() {
    if (UIAnimation* in = UIAnimation::Alpha(GetNode(), 0.0f, 1.0f, fadeSeconds)) {
        in->startOnFirstFrame = true;
        in->Play();
    }
    // Counted from the start of the fade-in: 0.2 + 1.6 = 1.8 s by default.
    co_await engine::WaitSeconds{fadeSeconds + holdSeconds};
    if (UIAnimation* out = UIAnimation::Alpha(GetNode(), 1.0f, 0.0f, fadeSeconds)) {
        out->Play();
    }
    co_await engine::WaitSeconds{fadeSeconds};
    showing_ = false;
    GetNode()->SetActive(false);
}
