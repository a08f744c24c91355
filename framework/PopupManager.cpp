#include "framework/PopupManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Quarrytone {

void PopupManager::Awake() {
    SingletonComponent<PopupManager>::Awake();
    activePopups.clear();
    for (const PopupInfo& info : popupInfos) {
        if (Popup* popup = info.popup.Get()) popup->Initialize();
    }
}

void PopupManager::Show(const std::string& id, const PopupData& inData, PopupClosed popupClosed) {
    Popup* popup = GetPopupById(id);
    if (!popup) {
        engine::Log::Error("[PopupController] Popup with id " + id + " does not exist");
        return;
    }
    // One entry per popup: a second one would outlive the popup's hide and, left on top of an
    // empty screen, swallow every later press of the back key.
    if (std::find(activePopups.begin(), activePopups.end(), popup) == activePopups.end()) {
        activePopups.emplace_back(popup);
    }
    UpdateGameClock();
    popup->Show(inData, std::move(popupClosed));
}

void PopupManager::UpdateGameClock() {
    if (stopsGameTime) GetEngine().SetTimeScale(activePopups.empty() ? 1.0f : 0.0f);
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
    for (const PopupInfo& info : popupInfos) {
        if (info.popupId == id) return info.popup.Get();
    }
    return nullptr;
}

bool PopupManager::CloseActivePopup() {
    // Popups destroyed, or hidden without leaving the list, no longer take the key.
    std::erase_if(activePopups, [](const engine::Ref<Popup>& p) { return !p || !p->isShowing; });
    UpdateGameClock();
    if (activePopups.empty()) return false;
    Popup* top = activePopups.back().Get();
    if (top->CanAndroidBackClosePopup()) top->Hide(true, std::nullopt);
    return true;
}

void PopupManager::OnPopupHiding(Popup* popup) {
    for (auto it = activePopups.rbegin(); it != activePopups.rend(); ++it) {
        if (it->Get() == popup) {
            activePopups.erase(std::next(it).base());
            UpdateGameClock();
            return;
        }
    }
}

}  // namespace Quarrytone
