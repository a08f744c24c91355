#pragma once
// The display cut-out of a phone, read through the Android bridge: the safe insets of the
// activity window's DisplayCutout (Android 9, API level 28, and later), in pixels:
//   activity.getWindow().getDecorView().getRootWindowInsets().getDisplayCutout()
//           .getSafeInset{Left,Top,Right,Bottom}()
// No cut-out, an older Android (Build.VERSION.SDK_INT below 28, asked first so that no missing
// method is called) or a failed call give 0 insets; a window not laid out yet (no root insets)
// gives nullopt, to be asked again. The game's thread reads the values the system last gave the
// window; it changes nothing in the view.

#include "platform/services/SafeArea.h"

namespace engine {

class AndroidBridge;

class AndroidCutout {
public:
    static constexpr int kFirstApiLevel = 28;  // DisplayCutout came with Android 9

    static std::optional<ScreenInsets> SafeInsets(AndroidBridge& bridge);
};

}  // namespace engine
