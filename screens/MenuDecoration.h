#pragma once
// The 3D backdrop of the menu behind its UI: a maze-like disc (three rings of wall pieces with
// gaps, joined by a few radial walls, and a few balls in the accent colour), tilted towards the
// camera and spinning about its axis, fitted to screens narrower than the design shape; and the menu's turning sky, which
// changes between the skies of the menu's content.

#include "platform/core/Math.h"

namespace engine {
class Scene;
}

class MenuContent;

namespace Quarrytone::Tumblewick {

struct Palette;

// Builds the disc ("menu-decoration") and the sky ("menu-sky") at the scene's root;
// `designAspectRatio` (width, height) is the screen shape the mazes are sized for.
void BuildMenuDecoration(engine::Scene& scene, const MenuContent& content, const Palette& palette,
                         engine::Vec2 designAspectRatio);

}  // namespace Quarrytone::Tumblewick
