#include "framework/ToggleSliderHandle.h"

namespace Quarrytone {

// Taking the events is the whole point; their content is not needed.
void ToggleSliderHandle::OnBeginDrag(const engine::PointerEvent&) {}
void ToggleSliderHandle::OnDrag(const engine::PointerEvent&) {}
void ToggleSliderHandle::OnEndDrag(const engine::PointerEvent&) {}

}  // namespace Quarrytone
