#include "screens/GameHud.h"

#include <cmath>

#include "framework/Screen.h"
#include "game/GameManager.h"
#include "game/LevelNotch.h"
#include "game/LevelNotchRow.h"
#include "game/ScoreLabel.h"
#include "platform/core/AlphaGroup.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "screens/PausePopupBuilder.h"
#include "screens/SettingsPopupBuilder.h"
#include "screens/TurnHint.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

namespace {

constexpr engine::Vec2 kTopCentre{0.5f, 1.0f};
constexpr float kMarkerDiameter = 52.0f;

void BuildTopBar(const UiWidgets& ui, GameHud& hud) {
    const Palette& colours = ui.Colours();
    engine::Image* bar = ui.Panel("hud-bar", hud.safeArea->GetNode(),
                                  {.position = {0.0f, -36.0f}, .size = {1010.0f, 236.0f}, .anchor = kTopCentre, .pivot = kTopCentre},
                                  colours.hudBar, 48.0f, Touch::PassesThrough);
    engine::Node* node = bar->GetNode();
    hud.topBar = node->GetComponent<engine::UIRect>();
    hud.levelNumber = ui.Label("level-number-text", node, {.position = {0.0f, 50.0f}, .size = {900.0f, 100.0f}}, "LEVEL 1",
                               {.size = 76.0f, .colour = colours.light, .bold = true});
    // The second row: the score on the left, the balls left on the right.
    const TextStyle stat{.size = 46.0f, .colour = colours.light};
    TextStyle left = stat, right = stat;
    left.align = engine::TextAlign::Left;
    right.align = engine::TextAlign::Right;
    hud.score = ui.Label("score-text", node, {.position = {-235.0f, -50.0f}, .size = {440.0f, 80.0f}}, "SCORE: 0", left);
    hud.ballsLeft =
        ui.Label("balls-left-text", node, {.position = {235.0f, -50.0f}, .size = {440.0f, 80.0f}}, "BALLS LEFT: 0", right);
}

// The markers' row under the top bar, and the marker template: a faint disc that "completed"
// fills with the accent and "active" marks with a light dot.
void BuildMarkers(const UiWidgets& ui, GameHud& hud, engine::Node* templates) {
    const Palette& colours = ui.Colours();
    hud.markerRow = ui.Rect("level-notch-container", hud.safeArea->GetNode(),
                            {.position = {0.0f, -318.0f}, .size = {700.0f, kMarkerDiameter}, .anchor = kTopCentre});
    hud.markerRow->GetNode()->AddComponent<LevelNotchRow>()->spacing = 84.0f;

    const Place disc{.size = {kMarkerDiameter, kMarkerDiameter}};
    engine::Image* marker = ui.Panel("level-notch", templates, disc, colours.marker, 0.5f * kMarkerDiameter, Touch::PassesThrough);
    engine::Node* node = marker->GetNode();
    engine::Node* completed =
        ui.Panel("completed", node, disc, colours.accent, 0.5f * kMarkerDiameter, Touch::PassesThrough)->GetNode();
    engine::Node* active = ui.Panel("active", node, {.size = {40.0f, 40.0f}}, colours.light, 20.0f, Touch::PassesThrough)->GetNode();
    completed->SetActive(false);
    active->SetActive(false);
    auto* notch = node->AddComponent<LevelNotch>();
    notch->active = active;
    notch->completed = completed;
    hud.markerTemplate = notch;
}

void BuildCornerButtons(const UiWidgets& ui, GameHud& hud) {
    hud.settingsButton = Fernlight::BuildSettingsButton(
        ui, hud.safeArea->GetNode(), {.position = {-110.0f, 110.0f}, .size = {130.0f, 130.0f}, .anchor = {1.0f, 0.0f}}, "");
    hud.pauseButton = BuildPauseButton(
        ui, hud.safeArea->GetNode(), {.position = {110.0f, 110.0f}, .size = {130.0f, 130.0f}, .anchor = {0.0f, 0.0f}});
}

// The turn hint around the screen centre: a ring of faint dots where the finger should go, the
// hand going round it, and the caption in a dark pill below. Hidden until the game shows it.
void BuildTurnHint(const UiWidgets& ui, GameHud& hud, engine::Node* screen) {
    constexpr float kRadius = 210.0f;  // inside the first maze, clear of its outer wall and the exits on it
    constexpr int kDots = 16;
    const Palette& colours = ui.Colours();
    engine::Node* hint = ui.Fill("turn-hint", screen)->GetNode();
    for (int i = 0; i < kDots; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(kDots);
        ui.Panel("turn-hint-dot", hint, {.position = {kRadius * std::cos(a), kRadius * std::sin(a)}, .size = {26.0f, 26.0f}},
                 colours.marker, 13.0f, Touch::PassesThrough);
    }
    // The hand: U+261D WHITE UP POINTING INDEX in ink on a light disc, so it reads on any sky and
    // over the walls; the disc's centre is the point on the ring.
    engine::Image* hand = ui.Panel("turn-hint-hand", hint, {.size = {150.0f, 150.0f}}, colours.light, 75.0f, Touch::PassesThrough);
    ui.Label("turn-hint-hand-glyph", hand->GetNode(), {.position = {0.0f, -4.0f}, .size = {150.0f, 150.0f}}, "\u261D",
             {.size = 130.0f, .colour = colours.ink});
    engine::Image* pill = ui.Panel("turn-hint-caption-bar", hint, {.position = {0.0f, -650.0f}, .size = {720.0f, 120.0f}},
                                   colours.hudBar, 60.0f, Touch::PassesThrough);
    ui.Label("turn-hint-caption", pill->GetNode(), {.size = {680.0f, 110.0f}}, "DRAG IN A CIRCLE",
             {.size = 52.0f, .colour = colours.light, .bold = true});
    auto* motion = hint->AddComponent<TurnHint>();
    motion->hand = hand->GetNode()->GetComponent<engine::UIRect>();
    motion->radius = kRadius;
    hint->SetActive(false);
    hud.turnHint = hint;
}

// The "+n" labels' layer fills the canvas; its pivot is the canvas centre, where the label
// template is anchored, so a label's anchored position is the screen point converted into it.
// White bold glyphs in a dark ring read over the pale walls and every sky alike.
void BuildFloatingLabels(const UiWidgets& ui, GameHud& hud, engine::Node* canvas, engine::Node* templates) {
    hud.floatingLabels = ui.Fill("score-text-container", canvas);
    engine::Text* label = ui.Label("ball-score-text", templates, {.size = {300.0f, 120.0f}}, "+1",
                                   {.size = 72.0f, .colour = ui.Colours().light, .bold = true});
    label->outlineWidth = 6.0f;
    label->outlineColor = ui.Colours().ink;
    // The fade tween animates this group; having it in the template keeps each play allocation-free.
    auto* group = label->GetNode()->AddComponent<engine::AlphaGroup>();
    group->blocksPointerRays = false;
    group->interactable = false;
    label->GetNode()->AddComponent<ScoreLabel>();
    hud.floatingLabelTemplate = label;
}

}  // namespace

GameHud GameHud::Build(const UiWidgets& ui, engine::Node* canvas, engine::Node* templates) {
    GameHud hud;
    BuildFloatingLabels(ui, hud, canvas, templates);  // first: drawn under the rest
    Screen* screen = ui.MakeScreen(kGameScreenId, canvas, 0.0f);
    hud.screen = screen;
    BuildTurnHint(ui, hud, screen->GetNode());  // under the HUD's bar and buttons
    hud.safeArea = ui.Fill("hud-safe-area", screen->GetNode());
    hud.safeArea->GetNode()->AddComponent<SafeAreaFit>();
    BuildTopBar(ui, hud);
    BuildMarkers(ui, hud, templates);
    BuildCornerButtons(ui, hud);
    return hud;
}

void GameHud::AttachTo(GameManager& game) const {
    game.levelNumberText = levelNumber;
    game.scoreText = score;
    game.ballsLeftText = ballsLeft;
    game.ballScoreTextTemplate = floatingLabelTemplate;
    game.ballScoreTextContainer = floatingLabels;
    game.levelNotchTemplate = markerTemplate;
    game.levelNotchContainer = markerRow;
    game.turnHint = turnHint;
}

void GameHud::SetSafeAreaInsets(const Insets& insets) const {
    if (engine::UIRect* area = safeArea.Get()) SafeAreaFit::Inset(*area, insets);
}

}  // namespace Quarrytone::Tumblewick
