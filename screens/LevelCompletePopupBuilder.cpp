/*
 * Puts together the node tree of the level-complete popup, hands its four changing labels to the
 * LevelCompletePopup component and binds the buttons to it. The popup is then given its zoom,
 * hidden and entered in the popup manager's list.
 */
#include "screens/LevelCompletePopupBuilder.h"

#include "framework/PopupManager.h"
#include "game/SceneNames.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "screens/LevelCompletePopup.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

LevelCompletePopup* BuildLevelCompletePopup(const UiWidgets& ui, engine::Node* layer, PopupManager* popups,
                                            bool withMenuButton) {
    const Palette& colours = ui.Colours();
    engine::Node* root = ui.PopupRoot("level-complete-popup", layer);
    auto* popup = root->AddComponent<LevelCompletePopup>();

    engine::Node* card =
        ui.Panel("level-complete-card", root, {.position = {0.0f, 40.0f}, .size = {860.0f, 980.0f}}, colours.card, 64.0f)
            ->GetNode();
    // Anchor and pivot are both the top centre, which keeps the ribbon flush with the card's top
    // edge. On a card 980 high that edge is 490 above the centre, so the ribbon reaches from 490
    // down to 260 and holds the level number at 400 and the set line at 310.
    ui.Panel("level-complete-ribbon", card, {.size = {860.0f, 230.0f}, .anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}},
             colours.accent, 64.0f, Touch::PassesThrough);
    // The texts given to the four stored labels are only fillers, which OnShowing replaces.
    popup->levelNumberText = ui.Label("level-number-text", card, {.position = {0.0f, 400.0f}, .size = {800.0f, 110.0f}},
                                      "LEVEL 1", {.size = 88.0f, .colour = colours.light, .bold = true});
    popup->setProgressText = ui.Label("set-progress-text", card, {.position = {0.0f, 310.0f}, .size = {800.0f, 70.0f}},
                                      "1 / 1", {.size = 50.0f, .colour = colours.light});
    ui.Label("completed-caption", card, {.position = {0.0f, 190.0f}, .size = {800.0f, 90.0f}}, "COMPLETED!",
             {.size = 62.0f, .colour = colours.ink, .bold = true});
    popup->scoreText = ui.Label("score-text", card, {.position = {0.0f, 70.0f}, .size = {800.0f, 90.0f}}, "SCORE:  0",
                                {.size = 58.0f, .colour = colours.muted});
    popup->ballIncreaseText = ui.Label("ball-increase-text", card, {.position = {0.0f, -40.0f}, .size = {800.0f, 90.0f}},
                                       "+0 BALLS!", {.size = 60.0f, .colour = colours.accent, .bold = true});

    // The click handlers keep a reference, not the bare pointer, and check it at each click, so a
    // popup that is gone is left alone.
    const engine::Ref<LevelCompletePopup> self(popup);
    // Alone, CONTINUE sits lower to fill the free space. With MENU present it covers -135 to -275
    // and MENU covers -305 to -435, which leaves a gap of 30; changing one height or position
    // means checking the other.
    engine::Button* next = ui.TextButton(
        "continue-button", card, {.position = {0.0f, withMenuButton ? -205.0f : -280.0f}, .size = {600.0f, 140.0f}},
        "CONTINUE", 54.0f);
    next->AddOnClick([self] {
        if (LevelCompletePopup* p = self.Get()) p->Hide(false);
    });
    if (withMenuButton) {
        engine::Button* menu = ui.TextButton("menu-button", card, {.position = {0.0f, -370.0f}, .size = {600.0f, 130.0f}},
                                             "MENU", 54.0f, ButtonLook::Secondary);
        menu->AddOnClick([self] {
            if (LevelCompletePopup* p = self.Get()) p->LoadMenu();
        });
    }

    UiWidgets::ZoomIn(*popup, *card->GetComponent<engine::UIRect>(), 0.4f);
    root->SetActive(false);
    // Without a manager the popup is still built, and the returned pointer is then the caller's
    // way to it.
    if (popups) popups->popupInfos.push_back({kLevelCompletePopupId, popup});
    return popup;
}

}  // namespace Quarrytone::Tumblewick
