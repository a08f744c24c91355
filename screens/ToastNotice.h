#pragma once
// A short notice over the screen ("Copied to the clipboard"): Show sets its label, fades the
// node in, holds it and fades it out again, then switches the node off. Showing it again while
// it is up starts over with the new text.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
}

class ToastNotice : public engine::Component {
public:
    engine::Ref<engine::Text> label;  // the notice's text; may sit on this node or a child
    float fadeSeconds = 0.2f;
    float holdSeconds = 1.6f;

    void Show(const std::string& text);
    // True from Show until the fade-out has ended.
    bool IsShowing() const { return showing_; }

    void RemapReferences(const engine::CloneMap& map) override { label = map.Remap(label); }

private:
    engine::Routine Run();
    engine::RoutineHandle routine_;
    bool showing_ = false;
};
