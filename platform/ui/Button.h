#pragma once
// A button: its click event fires when the pointer goes down and comes up on the same button
// while its alpha groups leave it interactable.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Button : public Component, public PointerClickHandler {
public:
    using Handler = std::function<void()>;

    // Handlers run in the order added.
    void AddOnClick(Handler handler) { onClick_.push_back(std::move(handler)); }
    void ClearOnClick() { onClick_.clear(); }
    void Click();  // fires the event (scripted clicks)

    bool interactable = true;

    // Its own switch, and every enabled alpha group from its node up is interactable.
    bool IsInteractable() const;

    // Fires the event when IsInteractable(); the UI system calls it after a press and release
    // on this button.
    void OnPointerClick(const PointerEvent& e) override;

private:
    std::vector<Handler> onClick_;
};

}  // namespace engine
