/*
 * Builds the help page in two steps: BuildHelpScreen makes the screen with its card, title and
 * text, then AddCreditsButton adds the button to the screen the caller got back. HelpText picks
 * the wording from the device's description once, while the page is built, so the text does not
 * follow a later change of keyboard.
 */
#include "screens/HelpScreen.h"

#include "framework/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

Screen* BuildHelpScreen(const UiWidgets& ui, engine::Node* canvas, float swipeSeconds) {
    Screen* screen = ui.MakeScreen(kHelpScreenId, canvas, swipeSeconds);
    engine::Node* node = screen->GetNode();
    const Palette& colours = ui.Colours();
    ui.Panel("help-panel", node, {.size = {940.0f, 1300.0f}}, colours.card, 56.0f);
    ui.Label("help-title", node, {.position = {0.0f, 520.0f}, .size = {860.0f, 140.0f}}, "HOW TO PLAY",
             {.size = 88.0f, .colour = colours.ink, .bold = true});
    ui.Label("help-text", node, {.position = {0.0f, 10.0f}, .size = {860.0f, 900.0f}},
             HelpText(ui.GetScene().GetEngine().Device()), {.size = 46.0f, .colour = colours.ink});
    return screen;
}

engine::Button* AddCreditsButton(const UiWidgets& ui, Screen& help) {
    return ui.TextButton("credits-button", help.GetNode(), {.position = {0.0f, -545.0f}, .size = {440.0f, 120.0f}},
                         "CREDITS", 56.0f, ButtonLook::Secondary);
}

std::string HelpText(const engine::DeviceInfo& device) {
    std::string text =
        "Drag around the middle of the\nscreen to turn the maze.\n\nEvery ball that falls out scores.\n"
        "Empty every maze of the stack\nto complete the level.\n\nThe pause button or the back key\n"
        "pauses: resume, restart the\nlevel or go to the menu.";
    // The keys follow a blank line as a block of their own, so the touch wording is the same on
    // every device. Lines are broken by hand here and above, so reworded text needs its breaks
    // placed again.
    if (device.keyboard) {
        text += "\n\nKeys: Left / Right or A / D turn,\nF11 or Alt+Enter: full screen,\nEsc: pause and back.";
    }
    return text;
}

}  // namespace Quarrytone::Tumblewick
