#pragma once
// Keeps a full-screen rectangle (a HUD's or a menu's layer of corner controls) clear of a phone's
// display cut-out: each frame it takes the platform's safe-area insets (engine::SafeArea, pixels),
// turns them into its canvas's units and insets itself by them from its parent's edges. Without a
// safe area (the desktop, most tests) it fills its parent.

#include "platform/core/Component.h"

namespace engine {
class UIRect;
}

namespace Quarrytone::Tumblewick {

// Distances from the edges of a parent rectangle, in canvas units.
struct CanvasInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const CanvasInsets&, const CanvasInsets&) = default;
};

class SafeAreaFit : public engine::Component {
public:
    void Update() override;

    // Makes `rect` its parent's rectangle less `insets` on each side.
    static void Inset(engine::UIRect& rect, const CanvasInsets& insets);

    // What the last Update applied.
    const CanvasInsets& Applied() const { return applied_; }

private:
    CanvasInsets applied_;
    bool placed_ = false;
};

}  // namespace Quarrytone::Tumblewick
