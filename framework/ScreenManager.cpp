/*
 * Drives navigation between screens through one general Show, which hides the current screen,
 * records it when going forward, tells the listeners and brings in the next. Back, BackTo and Home
 * decide which id to show and how much of the back stack to drop, then call it with back set so
 * that nothing is pushed. Start must run first, since it prepares and hides the screens before the
 * home screen appears.
 */
#include "framework/ScreenManager.h"

#include "framework/PopupManager.h"
#include "platform/core/Engine.h"
#include "platform/core/InputState.h"
#include "platform/core/Log.h"

namespace Quarrytone {

std::string ScreenManager::CurrentScreenId() const {
    const Screen* s = currentScreen.Get();
    return s ? s->Id() : std::string();
}

void ScreenManager::Start() {
    backStack.clear();
    for (const engine::Ref<Screen>& ref : screens) {
        Screen* screen = ref.Get();
        if (!screen) continue;
        engine::Node* node = screen->GetNode();
        // Must come before Hide, which writes alpha and input flags to the screen's group.
        if (!node->GetComponent<engine::AlphaGroup>()) node->AddComponent<engine::AlphaGroup>();
        screen->Initialize();
        node->SetActive(true);
        screen->Hide(false, true);
    }
    // No screen is current yet on a first start, so this pushes nothing and sends no switch
    // notice.
    Show(homeScreenId, false, true);
}

void ScreenManager::Update() {
    if (Input().backPressed) HandleBackKey();
}

void ScreenManager::HandleBackKey() {
    // A scene without popups has no manager to ask; Exists keeps that from logging each press.
    if (PopupManager::Exists() && PopupManager::Instance()->CloseActivePopup()) return;
    if (CurrentScreenId() == homeScreenId) {
        if (OnBackAtHomeScreen.Empty()) {
            GetEngine().Quit(0);
        } else {
            OnBackAtHomeScreen.Invoke();
        }
        return;
    }
    Back();
}

void ScreenManager::Show(const std::string& screenId) {
    // Without this check the screen would push its own id, and the next Back would lead to the
    // same screen.
    if (CurrentScreenId() == screenId) return;
    Show(screenId, false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    engine::Log::Info("[ScreenController] Showing screen " + screenId);
    Screen* screen = GetScreenById(screenId);
    // Checked before anything is hidden, so an unknown id leaves the current screen up.
    if (!screen) {
        engine::Log::Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
        return;
    }
    if (Screen* current = currentScreen.Get()) {
        const std::string fromId = current->Id();
        current->Hide(back, immediate);
        if (!back) backStack.push_back(fromId);
        // Listeners run while currentScreen still refers to the screen being left; it changes only
        // after the new one is shown.
        if (!OnSwitchingScreens.Empty()) OnSwitchingScreens.Invoke(fromId, screenId);
    }
    screen->Show(back, immediate);
    currentScreen = screen;
    if (!OnShowingScreen.Empty()) OnShowingScreen.Invoke(screenId);
}

void ScreenManager::Back() {
    if (backStack.empty()) {
        engine::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // Copied because pop_back destroys the string that back() refers to.
    const std::string id = backStack.back();
    backStack.pop_back();
    Show(id, true, false);
}

void ScreenManager::BackTo(const std::string& screenId) {
    while (!backStack.empty()) {
        // With the stack main, a, b, BackTo("a") drops b, then Back pops a and shows it, leaving
        // main. The match is left on the stack because Back takes it off itself.
        if (backStack.back() == screenId) {
            Back();
            return;
        }
        backStack.pop_back();
    }
    Home();
}

void ScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId) return;
    Show(homeScreenId, true, false);
    // The home screen is the root, so ids left over from the path to it must not be reachable by
    // Back.
    ClearBackStack();
}

Screen* ScreenManager::GetScreenById(const std::string& screenId) const {
    for (const engine::Ref<Screen>& ref : screens) {
        if (Screen* s = ref.Get(); s && s->Id() == screenId) return s;
    }
    engine::Log::Error("[ScreenTransitionController] No Screen exists with the id " + screenId);
    return nullptr;
}

}  // namespace Quarrytone
