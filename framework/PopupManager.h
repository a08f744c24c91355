#pragma once
// Holds the scene's popups under string ids, shows them by id and keeps the stack of popups on
// screen (the last shown on top); the back key closes the top one through CloseActivePopup.
// With stopsGameTime (the game scene), game time stands still while any popup is on the active
// list: the engine's time scale is 0 from the frame after the first one shows until the frame
// after the last one starts hiding (see Engine::SetTimeScale), so physics, the game's motion and
// its sounds hold still under a popup and go on exactly where they were.

#include <string>
#include <vector>

#include "framework/Popup.h"
#include "framework/PopupInfo.h"
#include "framework/SingletonComponent.h"

namespace Quarrytone {

class PopupManager : public SingletonComponent<PopupManager> {
public:
    std::vector<PopupInfo> popupInfos;       // scene configuration
    std::vector<engine::Ref<Popup>> activePopups;  // shown and not yet hidden, in the order shown
    bool stopsGameTime = false;                    // scene configuration

    // Records the singleton, empties the active list and calls Initialize on every popup.
    void Awake() override;

    // Shows the popup registered under id; an error naming the id when there is none. The popup
    // joins the active list once: showing it again while it is listed keeps its one entry.
    void Show(const std::string& id) { Show(id, std::nullopt, PopupClosed{}); }
    void Show(const std::string& id, const PopupData& inData) { Show(id, inData, PopupClosed{}); }
    void Show(const std::string& id, const PopupData& inData, PopupClosed popupClosed);

    // The first popup whose id equals `id` exactly, or nullptr.
    Popup* GetPopupById(const std::string& id) const;

    // The back-key hook: hides the top popup with (cancelled = true, none) when it allows the back
    // key; true whenever a showing popup is on the list, so the key goes no further.
    bool CloseActivePopup();

    // Called by a hiding popup: removes its most recent entry from the active list.
    void OnPopupHiding(Popup* popup);

private:
    // Game time stands still exactly while a popup is listed (with stopsGameTime).
    void UpdateGameClock();
};

}  // namespace Quarrytone
