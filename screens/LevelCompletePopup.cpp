/*
 * Fills the level-complete popup from the values passed at each showing and stores the completed
 * level's number for the menu. Every label is optional, so a popup without one of them still shows
 * the rest, and missing input values count as 0.
 */
#include "screens/LevelCompletePopup.h"

#include <variant>

#include "game/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"
#include "screens/PreferenceKeys.h"

namespace Quarrytone::Tumblewick {

namespace {
// Integer at `index` of a popup's values; 0 when absent or not a number.
int IntAt(const PopupData& data, std::size_t index) {
    if (!data || index >= data->size()) return 0;
    const PopupValue& v = (*data)[index];
    if (const int* i = std::get_if<int>(&v)) return *i;
    // The cast drops the fraction, so 2.9 gives 2.
    if (const float* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}
}  // namespace

void LevelCompletePopup::OnShowing(const PopupData& inData) {
    const int levelNumber = IntAt(inData, 0);
    const int score = IntAt(inData, 1);
    const int ballsAdded = IntAt(inData, 2);
    const int positionInSet = IntAt(inData, 3);
    const int levelsInSet = IntAt(inData, 4);
    if (levelNumberText) levelNumberText->SetText("LEVEL " + std::to_string(levelNumber));
    // Stored whether or not a label exists. MenuManager::Start reads it back and shows one more:
    // 12 here becomes \"LEVEL 13\" in the menu.
    GetEngine().Prefs().SetInt(kLevelNumPreference, levelNumber);
    if (scoreText) scoreText->SetText("SCORE:  " + std::to_string(score));
    if (engine::Text* balls = ballIncreaseText.Get()) {
        // Switches the whole node, so the line comes back by itself at a later showing that does
        // add balls.
        balls->GetNode()->SetActive(ballsAdded > 0);
        balls->SetText("+" + std::to_string(ballsAdded) + " BALLS!");
    }
    if (engine::Text* progress = setProgressText.Get()) {
        // Absent values arrive as 0 and fail the first test. 12 of 40 is shown, while 41 of 40
        // hides the line.
        const bool known = positionInSet >= 1 && levelsInSet >= positionInSet;
        progress->GetNode()->SetActive(known);
        progress->SetText(std::to_string(positionInSet) + " / " + std::to_string(levelsInSet));
    }
}

void LevelCompletePopup::LoadMenu() { GetEngine().LoadScene(kMenuSceneName); }

void LevelCompletePopup::ShowInterstitialAds() {
    if (engine::AdService* ads = engine::AdService::Of(GetEngine())) ads->ShowInterstitial();
}

// A label reference added to this class has to be remapped here too, or a cloned popup would not
// get its own label.
void LevelCompletePopup::RemapReferences(const engine::CloneMap& map) {
    Popup::RemapReferences(map);
    levelNumberText = map.Remap(levelNumberText);
    scoreText = map.Remap(scoreText);
    ballIncreaseText = map.Remap(ballIncreaseText);
    setProgressText = map.Remap(setProgressText);
}

}  // namespace Quarrytone::Tumblewick
