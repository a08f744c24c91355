#pragma once
// The menu's UI on its canvas: the colour wash drifting behind everything, the home screen
// ("main": the title, "LEVEL n" of the next level, a large PLAY button, round buttons for the
// settings, rating, sharing and more games, and a question-mark button in the top-right corner),
// the help screen and the credits page it opens, the BACK button that the screen manager shows off the home screen, and the
// short notice that says the share text went to the clipboard.

#include "platform/core/Ref.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quarrytone {
class Screen;
class ScreenManager;
}  // namespace Quarrytone

class MenuContent;
class MenuManager;
class ShareAndRate;
class ToastNotice;

namespace Quarrytone::Tumblewick {

class UiWidgets;
struct Credits;

inline constexpr const char* kMenuHomeScreenId = "main";

class MenuScreens {
public:
    // Builds everything under `canvas` (the menu's screen canvas); the wash takes its colours and
    // timings from `content`.
    // `credits` fill the credits page that the help screen opens.
    static MenuScreens Build(const UiWidgets& ui, engine::Node* canvas, const MenuContent& content, const Credits& credits);
    // Binds the buttons to the menu's controller, its screen manager (which gets both screens,
    // the home screen first) and the share dialog, and gives the controller its label and notice.
    void Bind(MenuManager& menu, ScreenManager& screens, ShareAndRate& shareAndRate) const;

    engine::Ref<Screen> home;
    engine::Ref<Screen> help;
    engine::Ref<Screen> credits;
    engine::Ref<engine::Text> levelText;
    engine::Ref<ToastNotice> shareNotice;
    engine::Ref<engine::Button> start;
    engine::Ref<engine::Button> rate;
    engine::Ref<engine::Button> share;
    engine::Ref<engine::Button> moreGames;
    engine::Ref<engine::Button> helpButton;
    engine::Ref<engine::Button> creditsButton;  // on the help screen
};

}  // namespace Quarrytone::Tumblewick
