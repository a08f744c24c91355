/*
 * Builds the set-complete card from its panel, ribbon, labels and button, then hides the popup and
 * registers it if there is a manager. The two lines that carry numbers are handed to the popup
 * component, which rewrites them when it is shown. CONTINUE only hides the popup and reports no
 * action.
 */
#include "screens/SetCompletePopupBuilder.h"

#include "framework/PopupManager.h"
#include "game/SceneNames.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "screens/SetCompletePopup.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

SetCompletePopup* BuildSetCompletePopup(const UiWidgets& ui, engine::Node* layer, PopupManager* popups) {
    const Palette& colours = ui.Colours();
    engine::Node* root = ui.PopupRoot("set-complete-popup", layer);
    auto* popup = root->AddComponent<SetCompletePopup>();

    engine::Node* card =
        ui.Panel("set-complete-card", root, {.position = {0.0f, 40.0f}, .size = {860.0f, 820.0f}}, colours.card, 64.0f)
            ->GetNode();
    // Pinned to the card's top edge by anchor and pivot. The card is 820 high, so the ribbon runs
    // from 410 down to 180 and its middle is 295, the height at which the title is placed; change
    // one and the other must follow.
    ui.Panel("set-complete-ribbon", card, {.size = {860.0f, 230.0f}, .anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}},
             colours.accent, 64.0f, Touch::PassesThrough);
    ui.Label("set-complete-title", card, {.position = {0.0f, 295.0f}, .size = {800.0f, 130.0f}}, "WELL DONE!",
             {.size = 96.0f, .colour = colours.light, .bold = true});
    // The wording without numbers is only a start value: OnShowing replaces it through these
    // references, so both must be set here.
    popup->setText = ui.Label("set-complete-levels", card, {.position = {0.0f, 110.0f}, .size = {800.0f, 90.0f}},
                              "ALL LEVELS CLEARED", {.size = 58.0f, .colour = colours.ink, .bold = true});
    popup->nextText = ui.Label("set-complete-next", card, {.position = {0.0f, 10.0f}, .size = {800.0f, 80.0f}},
                               "THE SET STARTS AGAIN", {.size = 44.0f, .colour = colours.muted});

    // The listener outlives this call, so it holds a reference that it can test rather than the
    // bare pointer.
    const engine::Ref<SetCompletePopup> self(popup);
    engine::Button* next = ui.TextButton("set-complete-continue", card, {.position = {0.0f, -250.0f}, .size = {600.0f, 140.0f}},
                                         "CONTINUE", 54.0f);
    next->AddOnClick([self] {
        if (SetCompletePopup* p = self.Get()) p->Hide(false);
    });

    UiWidgets::ZoomIn(*popup, *card->GetComponent<engine::UIRect>(), 0.4f);
    root->SetActive(false);
    if (popups) popups->popupInfos.push_back({kSetCompletePopupId, popup});
    return popup;
}

}  // namespace Quarrytone::Tumblewick
