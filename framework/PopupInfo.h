#pragma once
// One popup of the scene and the id it is shown by (scene configuration).

#include <string>

#include "platform/core/Ref.h"

namespace Quarrytone {

class Popup;

struct PopupInfo {
    std::string popupId;
    engine::Ref<Popup> popup;
};

}  // namespace Quarrytone
