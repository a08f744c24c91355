#pragma once
// The popup shown when the last level object of a level is emptied: the completed level's number
// (counting on over rounds of the set), where the level lies in the set ("12 / 40"), the running
// score and, when the completion raised the ball count, the balls added. Showing it records the
// completed level's number for the menu (kLevelNumPreference).
// Input values: (level number, score, balls added, position in the set from 1, levels in the
// set), all integers; without the last two the set line is hidden.

#include "framework/Popup.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace Quarrytone::Tumblewick {

class LevelCompletePopup : public Popup {
public:
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> ballIncreaseText;
    engine::Ref<engine::Text> setProgressText;

    void OnShowing(const PopupData& inData) override;
    // Leaves for the menu scene (the game scene ends and saves; the close callback is not called).
    void LoadMenu();
    void ShowInterstitialAds();

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Quarrytone::Tumblewick
