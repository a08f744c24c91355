/*
 * Turns banner positions and sizes into fixed text, with a fallback for a number cast to the enum
 * that matches no named value.
 */
#include "platform/services/AdProvider.h"

namespace engine {

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "TOP";
        case AdPosition::Bottom: return "BOTTOM";
    }
    return "UNKNOWN";
}

const char* AdSizeName(AdSize size) {
    switch (size) {
        case AdSize::Banner: return "Banner";
        case AdSize::SmartBanner: return "SmartBanner";
    }
    return "Unknown";
}

}  // namespace engine
