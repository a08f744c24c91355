#pragma once
// The menu's controller: shows the number of the level the player plays next ("LEVEL " and the
// stored last completed level + 1), brings up the ad service, and offers the actions the menu's buttons
// are bound to: start the game, more games, rate and share.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}
class ToastNotice;

class MenuManager : public engine::Component {
public:
    static constexpr const char* kCopiedNotice = "Copied to the clipboard";

    engine::Ref<engine::Text> LevelText;
    int Level = 0;  // the stored kLevelNumPreference read at the start step (0 when absent)
    // Shown when the share text went to the clipboard (the desktop's share sheet); may be none.
    engine::Ref<ToastNotice> shareNotice;

    // Reads kLevelNumPreference and sets the label.
    void Start() override;
    // Asks the ad service to initialise (it does so once and ignores later requests).
    void Update() override;

    // Loads the game scene at the end of the frame and requests a smart banner at the bottom.
    void StartGame();
    // Open AppInfo's MORE_GAME / RATE_US links; a placeholder is refused with a warning.
    void MoreGame();
    void RateUs();
    // Shares AppInfo's SHARE_TEXT through the share sheet; while it is still a placeholder nothing
    // is shared and a warning says so.
    void Share();

    void RemapReferences(const engine::CloneMap& map) override;
};
