/*
 * Builds widgets as nodes in the scene, each from simpler ones: Rect makes a placed node, Panel
 * and Label add an image or a text to it, and the buttons and the switch are panels with child
 * labels and further components. Screens and popup roots start from Fill instead. The kit keeps
 * references to the scene and the palette, so both must outlive it, and it stores none of the
 * widgets it returns. Colours are read from the palette while a widget is built.
 */
#include "screens/UiWidgets.h"

#include <algorithm>

#include "framework/ButtonSound.h"
#include "framework/Popup.h"
#include "framework/Screen.h"
#include "framework/ToggleSlider.h"
#include "framework/UIAnimation.h"
#include "platform/core/AlphaGroup.h"
#include "platform/core/Curve.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone::Tumblewick {

namespace {

// Both button builders end here, with the node of their background panel, so the button covers the
// panel's area and not that of a caption below it.
engine::Button* MakeClickable(engine::Node* node) {
    auto* button = node->AddComponent<engine::Button>();
    node->AddComponent<ButtonSound>()->soundId = kButtonSoundId;  // after the button: it joins its clicks
    return button;
}

}  // namespace

engine::Node* UiWidgets::Canvas(const std::string& name, UiLayer layer) const {
    engine::Node* node = scene_.CreateNode(name);
    // The layer's number is the sorting order itself: Popups gives 10, which leaves room for
    // orders between the layers.
    node->AddComponent<engine::Canvas>()->sortingOrder = static_cast<int>(layer);
    return node;
}

engine::UIRect* UiWidgets::Rect(const std::string& name, engine::Node* parent, const Place& place) const {
    auto* rect = scene_.CreateNode(name, parent)->AddComponent<engine::UIRect>();
    rect->SetAnchored(place.anchor, place.position, place.size, place.pivot);
    return rect;
}

engine::UIRect* UiWidgets::Fill(const std::string& name, engine::Node* parent) const {
    auto* rect = scene_.CreateNode(name, parent)->AddComponent<engine::UIRect>();
    rect->SetFill();
    return rect;
}

engine::Image* UiWidgets::Panel(const std::string& name, engine::Node* parent, const Place& place,
                                engine::Rgba colour, float cornerRadius, Touch touch) const {
    // The image sits on the node Rect made, so callers reach that node through the image to hang
    // children on it.
    auto* image = Rect(name, parent, place)->GetNode()->AddComponent<engine::Image>();
    image->color = colour;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = touch == Touch::Blocks;
    return image;
}

engine::Text* UiWidgets::Label(const std::string& name, engine::Node* parent, const Place& place,
                               const std::string& text, const TextStyle& style) const {
    auto* label = Rect(name, parent, place)->GetNode()->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = style.size;
    label->color = style.colour;
    label->bold = style.bold;
    label->align = style.align;
    // Labels often lie over a button or a switch; were they to stop rays, they would take the
    // pointer from it.
    label->raycastTarget = false;
    return label;
}

engine::Button* UiWidgets::TextButton(const std::string& name, engine::Node* parent, const Place& place,
                                      const std::string& text, float fontSize, ButtonLook look) const {
    const bool primary = look == ButtonLook::Primary;
    // The radius is half the shorter side, which rounds the ends fully: a 400 x 120 button gets
    // 60.
    engine::Image* background = Panel(name, parent, place, primary ? palette_.accent : palette_.secondary,
                                      0.5f * std::min(place.size.x, place.size.y));
    Label(name + "-label", background->GetNode(), {.size = place.size}, text,
          {.size = fontSize, .colour = primary ? palette_.light : palette_.ink, .bold = true});
    return MakeClickable(background->GetNode());
}

engine::Button* UiWidgets::RoundButton(const std::string& name, engine::Node* parent, const Place& place,
                                       const std::string& glyph, const std::string& caption) const {
    // Only the width counts; the height in the given place is replaced, so the background stays
    // round whatever was passed.
    const float diameter = place.size.x;
    Place disc = place;
    disc.size = {diameter, diameter};
    engine::Image* background = Panel(name, parent, disc, palette_.light, 0.5f * diameter);
    engine::Node* node = background->GetNode();
    Label(name + "-glyph", node, {.size = disc.size}, glyph, {.size = 0.5f * diameter, .colour = palette_.ink, .bold = true});
    if (!caption.empty()) {
        // The offset runs from the disc's centre to the caption's. For a diameter of 160 it is -80
        // - 36 = -116, and with a height of 60 the caption's top lies at -86, 6 units below the
        // disc. The box is 280 wide, so a caption may be wider than its button.
        Label(name + "-caption", node, {.position = {0.0f, -0.5f * diameter - 36.0f}, .size = {diameter + 120.0f, 60.0f}},
              caption, {.size = 36.0f, .colour = palette_.light, .bold = true});
    }
    return MakeClickable(node);
}

ToggleSlider* UiWidgets::Toggle(const std::string& name, engine::Node* parent, const Place& place) const {
    const float width = place.size.x;
    const float height = place.size.y;
    // Leaves 10 units of track above and below the handle; the height must exceed 20 for the
    // handle to have a size.
    const float knob = height - 20.0f;
    engine::Node* track = Panel(name, parent, place, palette_.ink, 0.5f * height)->GetNode();
    auto* toggle = track->AddComponent<ToggleSlider>();
    const TextStyle state{.size = 40.0f, .colour = palette_.light, .bold = true};
    // OFF is centred right of the middle and ON mirrored to the left: 62.1 units either way on a
    // track 300 wide.
    const Place stateLabel{.position = {0.207f * width, 0.0f}, .size = {140.0f, knob}};
    toggle->offText = Label(name + "-off", track, stateLabel, "OFF", state);
    toggle->onText = Label(name + "-on", track, {.position = -stateLabel.position, .size = stateLabel.size}, "ON", state);
    // The handle's centre travels half the area's width each way; an area narrower than the track
    // by the handle's size keeps the handle inside the track.
    engine::UIRect* area = Rect(name + "-area", track, {.size = {width - knob - 8.0f, height}});
    // The handle takes no gesture of its own: a tap on it flips the switch and a drag from it slides
    // it, as anywhere else on the switch.
    engine::Image* handle = Panel(name + "-handle", area->GetNode(), {.size = {knob, knob}}, palette_.light, 0.5f * knob);
    // The switch finds its parts through these members, so they are set once the area and the
    // handle exist. For a 300 x 100 track the handle is 80 and the area 212 wide: the handle's
    // centre moves 106 each way and its edge stops at 146, 4 units short of the track's end at
    // 150.
    toggle->handleSlideArea = area;
    toggle->handle = handle->GetNode()->GetComponent<engine::UIRect>();
    toggle->handleColorVisual = handle;
    toggle->handleOffColor = palette_.toggleOff;
    toggle->handleOnColor = palette_.toggleOn;
    toggle->handleAnimSpeed = 0.2f;
    return toggle;
}

Screen* UiWidgets::MakeScreen(const std::string& id, engine::Node* parent, float seconds) const {
    engine::Node* node = Fill(id + "-screen", parent)->GetNode();
    auto* screen = node->AddComponent<Screen>();
    screen->id = id;
    // Showing and hiding get the same settings; with seconds at 0 the type and style are still
    // set, but animate is false.
    for (Screen::TransitionInfo* t : {&screen->showTransition, &screen->hideTransition}) {
        t->animate = seconds > 0.0f;
        t->animationType = Screen::TransitionInfo::Type::Swipe;
        t->animationDuration = seconds;
        t->animationStyle = UIAnimation::Style::EaseOut;
    }
    return screen;
}

engine::Node* UiWidgets::PopupRoot(const std::string& name, engine::Node* layer) const {
    engine::Node* root = Fill(name, layer)->GetNode();
    // Unlike Panel, this leaves the image's raycastTarget at its default, and the image spans the
    // whole layer.
    root->AddComponent<engine::Image>()->color = palette_.shade;
    root->AddComponent<engine::AlphaGroup>();
    return root;
}

// The curve passes full size and peaks at 1.05 three quarters of the way through, then returns to
// 1: with 0.4 seconds the peak comes at 0.3.
void UiWidgets::ZoomIn(Popup& popup, engine::UIRect& card, float seconds) {
    popup.animType = AnimType::Zoom;
    popup.animDuration = seconds;
    popup.animContainer = &card;
    // Overshoots a little before settling at full size.
    popup.animCurve = engine::Curve({{0.0f, 0.0f, 1.6f, 1.6f}, {0.75f, 1.05f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    popup.canAndroidBackClosePopup = true;
}

}  // namespace Quarrytone::Tumblewick
