#pragma once
// Switches between the scene's screens one at a time, keeps a back stack of the ids of the
// screens left going forward, and handles the back key each frame: the popups get it first, then
// it goes one screen back, and on the home screen it quits the application, unless the scene has
// given OnBackAtHomeScreen handlers (the game pauses instead): then they are called and nothing
// quits.

#include <string>
#include <vector>

#include "framework/CallbackList.h"
#include "framework/Screen.h"
#include "framework/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace Quarrytone {

class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    std::string homeScreenId = "main";
    std::vector<engine::Ref<Screen>> screens;  // scene configuration
    std::vector<std::string> backStack;        // oldest first
    engine::Ref<Screen> currentScreen;

    // Told (fromScreenId, toScreenId) when a shown screen is replaced.
    CallbackList<const std::string&, const std::string&> OnSwitchingScreens;
    // Told the screen id after a screen has been shown.
    CallbackList<const std::string&> OnShowingScreen;
    // Called for a back-key press on the home screen that no popup took; when it holds no handler
    // the press quits the application.
    CallbackList<> OnBackAtHomeScreen;

    const std::string& HomeScreenId() const { return homeScreenId; }
    // The current screen's id, or "" when there is none.
    std::string CurrentScreenId() const;

    // Gives every screen an alpha group, initialises and hides it at once, then shows the home
    // screen at once.
    void Start() override;
    // Polls the back key.
    void Update() override;

    // Forward navigation; nothing when that screen is already current.
    void Show(const std::string& screenId);
    // The general form: hides the current screen (pushing its id when going forward) and shows
    // the new one, even when it is the current one.
    void Show(const std::string& screenId, bool back, bool immediate);
    // One screen back; a warning when the back stack is empty.
    void Back();
    // Pops the back stack down to screenId and shows it; home when it is not on the stack.
    void BackTo(const std::string& screenId);
    // Back to the home screen, emptying the back stack; nothing when already there.
    void Home();
    void ClearBackStack() { backStack.clear(); }
    // The first screen with that id, or nullptr with an error.
    Screen* GetScreenById(const std::string& screenId) const;

    // What a back-key press does: popups first, then back, or on the home screen OnBackAtHomeScreen
    // (quit without a handler).
    void HandleBackKey();
};

}  // namespace Quarrytone
