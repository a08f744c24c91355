#pragma once
// Small builders for the screens' UI: rectangles, rounded panels, labels and buttons laid out in
// canvas units (the 1080 x 1920 reference), shared by the menu, the game's HUD and the popups so
// both scenes look alike.

#include <string>

#include "platform/core/Math.h"

namespace engine {
class Button;
class Image;
class Node;
class Scene;
class Text;
class UIRect;
}  // namespace engine

namespace Quarrytone::Tumblewick::widgets {

inline constexpr engine::Rgba kInk{0.12f, 0.13f, 0.2f, 1.0f};
inline constexpr engine::Rgba kCard{0.98f, 0.97f, 0.95f, 1.0f};
inline constexpr engine::Rgba kAccent{0.98f, 0.55f, 0.22f, 1.0f};
inline constexpr engine::Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Rgba kShade{0.0f, 0.0f, 0.0f, 0.55f};

// A rectangle of `size` whose centre sits `position` from its parent's centre.
engine::UIRect* MakeRect(engine::Scene& scene, const std::string& name, engine::Node* parent, engine::Vec2 position,
                         engine::Vec2 size);
// A coloured rectangle; cornerRadius of half the shorter side makes a pill or a disc.
engine::Image* MakePanel(engine::Scene& scene, const std::string& name, engine::Node* parent, engine::Vec2 position,
                         engine::Vec2 size, engine::Rgba colour, float cornerRadius = 0.0f);
// A label that lets pointer rays through to what lies below it.
engine::Text* MakeLabel(engine::Scene& scene, const std::string& name, engine::Node* parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, float fontSize, engine::Rgba colour,
                        bool bold = false);
// A rounded button with a centred bold label (child "<name>-label").
engine::Button* MakeTextButton(engine::Scene& scene, const std::string& name, engine::Node* parent,
                               engine::Vec2 position, engine::Vec2 size, const std::string& text,
                               engine::Rgba colour = kAccent, float fontSize = 64.0f);
// A round icon button of `diameter` with a glyph and, when `caption` is not empty, a small caption
// under it.
engine::Button* MakeRoundButton(engine::Scene& scene, const std::string& name, engine::Node* parent,
                                engine::Vec2 position, float diameter, const std::string& glyph,
                                const std::string& caption, engine::Rgba colour = kWhite,
                                engine::Rgba glyphColour = kInk);

}  // namespace Quarrytone::Tumblewick::widgets
