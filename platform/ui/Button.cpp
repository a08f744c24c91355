#include "platform/ui/Button.h"

#include "platform/core/AlphaGroup.h"
#include "platform/core/Node.h"

namespace engine {

void Button::Click() {
    // A copy, so that a handler may add or clear handlers without disturbing this run.
    const std::vector<Handler> handlers = onClick_;
    for (const Handler& h : handlers) {
        if (h) h();
    }
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Node* n = GetNode(); n; n = n->Parent()) {
        for (AlphaGroup* group : n->GetComponents<AlphaGroup>()) {
            if (group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

void Button::OnPointerClick(const PointerEvent& /*e*/) {
    if (IsActiveAndEnabled() && IsInteractable()) Click();
}

}  // namespace engine
