#pragma once
// Sits on a toggle slider's handle node and takes the drags that begin on the handle, doing
// nothing with them, so that they are not passed on to the slider's own drag handling. It tells
// its slider (the nearest one above it) that the press became a drag, so the press, which the
// slider then sees end, is not taken for a tap.

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Quarrytone {

class ToggleSliderHandle : public engine::Component,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
public:
    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;
};

}  // namespace Quarrytone
