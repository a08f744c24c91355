/*
 * Turns the screen's pixel insets into canvas units each frame and rewrites the node's rectangle
 * only when they differ from the last applied ones.
 */
#include "screens/SafeAreaFit.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/SafeArea.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone::Tumblewick {

void SafeAreaFit::Inset(engine::UIRect& rect, const CanvasInsets& insets) {
    rect.SetFill();
    rect.sizeDelta = {-(insets.left + insets.right), -(insets.top + insets.bottom)};
    // Insets of 96 at the top and 40 at the bottom take 136 off the height and shift the rectangle
    // by 0.5 * (40 - 96) = -28.
    rect.anchoredPosition = {0.5f * (insets.left - insets.right), 0.5f * (insets.bottom - insets.top)};
}

void SafeAreaFit::Update() {
    engine::UIRect* rect = GetNode()->GetComponent<engine::UIRect>();
    const engine::Canvas* canvas = engine::UIGeometry::RootCanvasOf(*GetNode());
    if (!rect || !canvas) return;
    const engine::ScreenInsets pixels = engine::SafeArea::InsetsOf(GetEngine());
    const float perPixel = 1.0f / canvas->CurrentScaleFactor();
    const CanvasInsets insets{static_cast<float>(pixels.left) * perPixel, static_cast<float>(pixels.top) * perPixel,
                              static_cast<float>(pixels.right) * perPixel, static_cast<float>(pixels.bottom) * perPixel};
    // Zero insets equal the default applied_, so placed_ is what lets the first fill through.
    if (placed_ && insets == applied_) return;
    Inset(*rect, insets);
    applied_ = insets;
    placed_ = true;
}

}  // namespace Quarrytone::Tumblewick
