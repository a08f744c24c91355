#include "framework/ToggleSliderHandle.h"

#include "framework/ToggleSlider.h"
#include "platform/core/Node.h"

namespace Quarrytone {

void ToggleSliderHandle::OnBeginDrag(const engine::PointerEvent&) {
    if (ToggleSlider* slider = GetNode()->GetComponentInParent<ToggleSlider>()) slider->OnHandleDragBegan();
}

// Taking the drag is the whole point; its movement is not needed.
void ToggleSliderHandle::OnDrag(const engine::PointerEvent&) {}
void ToggleSliderHandle::OnEndDrag(const engine::PointerEvent&) {}

}  // namespace Quarrytone
