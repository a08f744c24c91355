/*
 * Follows the chain from activity to cut-out one bridge call at a time, stopping at the first null
 * handle, then reads the four insets. Zero insets are a final answer; nullopt asks the caller to
 * try again.
 */
#include "platform/services/AndroidCutout.h"

#include "platform/services/AndroidBridge.h"

namespace engine {

std::optional<ScreenInsets> AndroidCutout::SafeInsets(AndroidBridge& bridge) {
    constexpr ScreenInsets kNone{};
    const AndroidValue api = bridge.GetStatic("android.os.Build$VERSION", "SDK_INT", AndroidType::Int());
    // The error is checked first because a failed call leaves no integer to compare.
    if (!bridge.LastError().empty() || api.Integer() < kFirstApiLevel) return kNone;
    const AndroidObject activity = bridge.CurrentActivity();
    if (activity.IsNull()) return kNone;
    const AndroidObject window =
        bridge.Call(activity, "getWindow", AndroidType::Object("android.view.Window")).Object();
    if (window.IsNull()) return kNone;
    const AndroidObject view = bridge.Call(window, "getDecorView", AndroidType::Object("android.view.View")).Object();
    if (view.IsNull()) return kNone;
    const AndroidObject insets =
        bridge.Call(view, "getRootWindowInsets", AndroidType::Object("android.view.WindowInsets")).Object();
    // Null without an error means the window has no insets yet; null after a failed call settles
    // on zeros, so the caller does not keep asking.
    if (insets.IsNull()) return bridge.LastError().empty() ? std::nullopt : std::optional<ScreenInsets>(ScreenInsets{});
    const AndroidObject cutout =
        bridge.Call(insets, "getDisplayCutout", AndroidType::Object("android.view.DisplayCutout")).Object();
    if (cutout.IsNull()) return kNone;  // no cut-out on this screen
    ScreenInsets out;
    // LastError covers just the latest call, so each side is checked on its own: one failed read
    // gives 0 there and leaves the others intact.
    const auto inset = [&](const char* method, int& into) {
        const AndroidValue value = bridge.Call(cutout, method, AndroidType::Int());
        into = bridge.LastError().empty() ? static_cast<int>(value.Integer()) : 0;
    };
    inset("getSafeInsetLeft", out.left);
    inset("getSafeInsetTop", out.top);
    inset("getSafeInsetRight", out.right);
    inset("getSafeInsetBottom", out.bottom);
    return out;
}

}  // namespace engine
