#include "platform/ui/Button.h"

#include "platform/core/AlphaGroup.h"

namespace engine {

void Button::Click() {
    // A copy, so that a handler may add or clear handlers without disturbing this run.
    const std::vector<Handler> handlers = onClick_;
    for (const Handler& h : handlers) {
        if (h) h();
    }
}

bool Button::IsInteractable() const { return interactable && AlphaGroupsAllowInput(GetNode()); }

void Button::OnPointerClick(const PointerEvent& /*e*/) {
    if (IsActiveAndEnabled() && IsInteractable()) Click();
}

}  // namespace engine
