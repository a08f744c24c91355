#include "platform/services/SafeArea.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

namespace {

ScreenInsets Bounded(ScreenInsets insets, const ScreenSize& screen) {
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
    if (!stale_ && screen.width == seen_.width && screen.height == seen_.height) return;
    stale_ = false;
    seen_ = screen;
    insets_ = source_ ? Bounded(source_(), screen) : ScreenInsets{};
}

void SafeArea::OnPause(Engine& /*engine*/, bool paused) {
    if (!paused) stale_ = true;
}

}  // namespace engine
