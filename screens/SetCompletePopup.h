#pragma once
// The short screen after the set's last level, before the set starts again: it congratulates the
// player on the whole set and says which level comes next (the number keeps counting). Closing it
// lets the game controller start that level.
// Input values: (levels in the set, the number of the level that comes next), both integers.

#include "framework/Popup.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace Quarrytone::Tumblewick {

class SetCompletePopup : public Popup {
public:
    engine::Ref<engine::Text> setText;   // "ALL n LEVELS CLEARED"
    engine::Ref<engine::Text> nextText;  // "LEVEL m STARTS THE SET AGAIN"

    void OnShowing(const PopupData& inData) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Quarrytone::Tumblewick
