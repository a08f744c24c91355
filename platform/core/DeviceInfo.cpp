/*
 * Chooses between the touch and keyboard forms at compile time, by whether Android is the target.
 */
#include "platform/core/DeviceInfo.h"

namespace engine {

DeviceInfo DeviceInfo::Detect() {
#if defined(__ANDROID__)
    return DeviceInfo{.touchScreen = true, .keyboard = false};
#else
    return DeviceInfo{.touchScreen = false, .keyboard = true};
#endif
}

}  // namespace engine
