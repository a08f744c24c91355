/*
 * Caches the screen insets so that readers never call the platform; PollEvents alone asks the
 * source, when the cache is stale or the screen size differs from the one last seen.
 */
#include "platform/services/SafeArea.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

namespace {

ScreenInsets Bounded(ScreenInsets insets, const ScreenSize& screen) {
    // Half a side is the cap so that opposite insets can meet but not cross: on a width of 1080,
    // left and right each stop at 540. A negative side counts as 0, since std::clamp needs its
    // upper bound at or above its lower one.
    const auto bound = [](int inset, int side) { return std::clamp(inset, 0, std::max(side, 0) / 2); };
    insets.left = bound(insets.left, screen.width);
    insets.right = bound(insets.right, screen.width);
    insets.top = bound(insets.top, screen.height);
    insets.bottom = bound(insets.bottom, screen.height);
    return insets;
}

}  // namespace

SafeArea::SafeArea(Source source) : source_(std::move(source)) {}

SafeArea* SafeArea::Of(Engine& engine) { return engine.GetSystem<SafeArea>(); }

ScreenInsets SafeArea::InsetsOf(Engine& engine) {
    const SafeArea* area = Of(engine);
    return area ? area->Insets() : ScreenInsets{};
}

void SafeArea::PollEvents(Engine& engine) {
    const ScreenSize& screen = engine.Screen();
    const bool resized = screen.width != seen_.width || screen.height != seen_.height;
    if (!stale_ && !resized) return;
    if (resized) retries_ = 0;
    seen_ = screen;
    stale_ = false;
    if (!source_) {
        insets_ = {};
        return;
    }
    if (const std::optional<ScreenInsets> reported = source_()) {
        insets_ = Bounded(*reported, screen);
        retries_ = 0;
    } else if (retries_ < kMaxRetries) {
        // Once the tries are spent stale_ stays false, and the source is left alone until a
        // resize, a resume, Refresh or SetSource.
        ++retries_;
        stale_ = true;  // ask again next frame
    }
}

void SafeArea::OnPause(Engine& /*engine*/, bool paused) {
    if (paused) return;
    stale_ = true;
    retries_ = 0;
}

}  // namespace engine
