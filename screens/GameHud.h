#pragma once
// The game's heads-up display, on the game screen ("game", the game scene's home screen):
//  - the top bar: "LEVEL n" over "SCORE: n" (left) and "BALLS LEFT: n" (right);
//  - the row of level-object markers under it (LevelNotchRow lays them out);
//  - the round pause button in the bottom-left corner and the settings button in the bottom-right;
//  - the first-run turn hint: a hand going round the screen centre over a ring of dots, and a
//    caption under it (shown by the game controller; it passes every touch through);
//  - under all of them, the full-screen layer of the rising "+n" labels.
// Everything but the "+n" layer sits in the safe area, so insets for a phone's cut-outs and
// rounded corners move the whole HUD at once (its SafeAreaFit follows the platform's safe area each
// frame; SetSafeAreaInsets sets insets directly); the "+n" labels follow the balls
// on the screen and the turn hint circles the screen centre, so both stay outside it. The "+n" label and the marker are built as templates under
// `templates` (an inactive node), for the game controller's pools.
//
// A new HUD element (a pause button, a progress counter, a hint) is one Build function in
// GameHud.cpp that places it in the safe area or the top bar, and a field here when the game or
// the scene needs to reach it; AttachTo hands the game controller what it fills.

#include "platform/core/Ref.h"
#include "screens/SafeAreaFit.h"

namespace engine {
class Button;
class Node;
class Text;
class UIRect;
}  // namespace engine

namespace Quarrytone {
class Screen;
}

namespace Quarrytone::Tumblewick {

class GameManager;
class LevelNotch;
class UiWidgets;

inline constexpr const char* kGameScreenId = "game";

class GameHud {
public:
    // Distances from the screen's edges that the HUD keeps clear, in canvas units.
    using Insets = CanvasInsets;

    // Builds the HUD under `canvas` (the game scene's screen canvas) and its templates under
    // `templates`.
    static GameHud Build(const UiWidgets& ui, engine::Node* canvas, engine::Node* templates);
    // Gives the game controller its labels, the markers' and the "+n" labels' containers, the
    // templates of both and the turn hint.
    void AttachTo(GameManager& game) const;
    // Keeps every element but the "+n" labels `insets` away from the screen's edges.
    void SetSafeAreaInsets(const Insets& insets) const;

    engine::Ref<Screen> screen;
    engine::Ref<engine::UIRect> safeArea;
    engine::Ref<engine::UIRect> topBar;
    engine::Ref<engine::Text> levelNumber;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> ballsLeft;
    engine::Ref<engine::UIRect> markerRow;
    engine::Ref<LevelNotch> markerTemplate;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Node> turnHint;
    engine::Ref<engine::UIRect> floatingLabels;
    engine::Ref<engine::Text> floatingLabelTemplate;
};

}  // namespace Quarrytone::Tumblewick
