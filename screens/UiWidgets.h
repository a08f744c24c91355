#pragma once
// The one widget kit of the game's screens: canvases, rectangles, panels, labels, buttons,
// screens and popup frames, laid out in canvas units (the 1080 x 1920 reference) and coloured from
// the palette, so the menu, the HUD and every popup look alike. Every button plays the button
// sound when clicked; labels let pointer rays through to what lies below them.
//
// A widget is placed by a Place (see below); the kit never moves a widget after building it.

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "screens/Palette.h"

namespace engine {
class Button;
class Image;
class Node;
class Scene;
class UIRect;
}  // namespace engine

namespace Quarrytone {
class Popup;
class Screen;
class ToggleSlider;
}  // namespace Quarrytone

namespace Quarrytone::Tumblewick {

// The sound a button of the kit plays when clicked (a sound id of content/sounds.json).
inline constexpr const char* kButtonSoundId = "button-click";

// The canvases of a scene, in drawing and hit-testing order: a later layer is drawn over an
// earlier one and takes the pointer first, whatever was created first.
enum class UiLayer : int {
    Screens = 0,  // the screens of the menu and the game's HUD
    Popups = 10,  // popups, over everything on the screens
    Effects = 20,  // short bursts of celebration over the popups; they take no touch
};

// Where a widget sits in its parent's rectangle, in canvas units: `anchor` is a point of the
// parent (fractions of its size, (0.5, 0.5) its centre), `pivot` the matching point of the widget,
// `position` the offset from the anchor to the pivot and `size` the widget's size.
struct Place {
    engine::Vec2 position{0.0f, 0.0f};
    engine::Vec2 size{0.0f, 0.0f};
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
};

// How a label draws its text: size in canvas units, colour, weight and alignment.
struct TextStyle {
    float size = 48.0f;
    engine::Rgba colour{1.0f, 1.0f, 1.0f, 1.0f};
    bool bold = false;
    engine::TextAlign align = engine::TextAlign::Center;
};

// Primary: the accent with light text; Secondary: quieter, ink on the secondary colour.
enum class ButtonLook { Primary, Secondary };

// Whether a panel stops pointer rays (a card, a button) or lets them through (a decoration).
enum class Touch { Blocks, PassesThrough };

class UiWidgets {
public:
    UiWidgets(engine::Scene& scene, const Palette& palette) : scene_(scene), palette_(palette) {}

    engine::Scene& GetScene() const { return scene_; }
    const Palette& Colours() const { return palette_; }

    // An overlay canvas at the root of the scene, drawn at `layer`.
    engine::Node* Canvas(const std::string& name, UiLayer layer) const;
    engine::UIRect* Rect(const std::string& name, engine::Node* parent, const Place& place) const;
    // A rectangle that fills its parent.
    engine::UIRect* Fill(const std::string& name, engine::Node* parent) const;
    // A coloured rectangle; a cornerRadius of half the shorter side makes a pill or a disc.
    engine::Image* Panel(const std::string& name, engine::Node* parent, const Place& place, engine::Rgba colour,
                         float cornerRadius = 0.0f, Touch touch = Touch::Blocks) const;
    engine::Text* Label(const std::string& name, engine::Node* parent, const Place& place, const std::string& text,
                        const TextStyle& style) const;
    // A pill button with a centred bold label (child "<name>-label").
    engine::Button* TextButton(const std::string& name, engine::Node* parent, const Place& place,
                               const std::string& text, float fontSize, ButtonLook look = ButtonLook::Primary) const;
    // A round icon button, as wide as `place` (its size's x), with a glyph (child "<name>-glyph")
    // and, when `caption` is not empty, a small caption under it (child "<name>-caption").
    engine::Button* RoundButton(const std::string& name, engine::Node* parent, const Place& place,
                                const std::string& glyph, const std::string& caption) const;

    // An on / off switch filling `place`: a pill track in ink reading ON and OFF, and a round
    // handle sliding along it in the toggle colours (children "<name>-on", "-off", "-area",
    // "-handle"). A tap anywhere on it flips it; a drag slides it.
    ToggleSlider* Toggle(const std::string& name, engine::Node* parent, const Place& place) const;

    // A screen of the ScreenManager, filling `parent`, under `id`: it swipes in and out over
    // `seconds` when `seconds` > 0, and is shown at once otherwise.
    Screen* MakeScreen(const std::string& id, engine::Node* parent, float seconds) const;
    // The root of a popup: fills `layer`, dims what lies below in the shade colour and takes
    // every touch while it is on; its alpha group is what the show and hide animations fade.
    engine::Node* PopupRoot(const std::string& name, engine::Node* layer) const;
    // Makes `popup` zoom its card in with a small overshoot over `seconds`; the back key may
    // close it.
    static void ZoomIn(Popup& popup, engine::UIRect& card, float seconds);

private:
    engine::Scene& scene_;
    const Palette& palette_;
};

}  // namespace Quarrytone::Tumblewick
