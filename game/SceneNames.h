#pragma once
// The names the application's scenes and the game's popups are registered and looked up under.
// Each is defined here once: the scene registry, the menu, the game controller and the autoplayer
// all mean the same scene or popup.

namespace Quarrytone::Tumblewick {

inline constexpr const char* kMainSceneName = "Main";  // the game scene
inline constexpr const char* kMenuSceneName = "Menu";  // the menu, opened first
// The popup the game controller shows when a level is complete.
inline constexpr const char* kLevelCompletePopupId = "level_complete";
// The popup it shows after that one when the level was the last of the set, before the set
// starts again.
inline constexpr const char* kSetCompletePopupId = "set_complete";
// The popup the game controller shows when the player pauses (the HUD's pause button, the back
// key), and the actions it closes with; closing it without one resumes.
inline constexpr const char* kPausePopupId = "pause";
inline constexpr const char* kPauseRestartAction = "restart";
inline constexpr const char* kPauseMenuAction = "menu";

}  // namespace Quarrytone::Tumblewick
