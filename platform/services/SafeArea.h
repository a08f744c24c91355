#pragma once
// The parts of the screen the game's controls keep clear of: a phone's display cut-out (a notch,
// a camera hole) as insets from each edge of the drawable, in pixels; all 0 on the desktop.
// The platform's source is asked at the first frame and again whenever the screen changes size
// or the app comes back from the background (a cut-out moves with the screen's rotation), in
// PollEvents after the window has set the screen size; a source that cannot tell yet (a phone's
// window not laid out) is asked again at the next frames, up to kMaxRetries times, meanwhile the
// last insets stay. Insets come out whole, at least 0 and at most half the screen's side. Reach it with SafeArea::Of(engine), or InsetsOf(engine) for 0
// where the engine has none. Tests pass a source of their own.

#include <functional>
#include <optional>

#include "platform/core/InputState.h"
#include "platform/core/EngineSystem.h"

namespace engine {

struct ScreenInsets {
    int left = 0;  // pixels from each edge of the drawable
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

class SafeArea : public EngineSystem {
public:
    // The insets now, or nullopt when the platform cannot tell yet.
    using Source = std::function<std::optional<ScreenInsets>()>;
    static constexpr int kMaxRetries = 120;

    // No source: no insets (the desktop).
    explicit SafeArea(Source source = nullptr);
    static SafeArea* Of(Engine& engine);
    static ScreenInsets InsetsOf(Engine& engine);

    const ScreenInsets& Insets() const { return insets_; }
    // Asks the source again at the next PollEvents.
    void Refresh() { stale_ = true; }
    // Takes another source from the next PollEvents on (a desktop run previewing a phone's cut-out).
    void SetSource(Source source) {
        source_ = std::move(source);
        stale_ = true;
    }

    void PollEvents(Engine& engine) override;
    void OnPause(Engine& engine, bool paused) override;

private:
    Source source_;
    ScreenInsets insets_;
    ScreenSize seen_{-1, -1};
    bool stale_ = true;
    int retries_ = 0;  // frames in a row the source could not tell
};

}  // namespace engine
