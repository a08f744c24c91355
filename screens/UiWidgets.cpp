#include "screens/UiWidgets.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone::Tumblewick::widgets {

engine::UIRect* MakeRect(engine::Scene& scene, const std::string& name, engine::Node* parent, engine::Vec2 position,
                         engine::Vec2 size) {
    engine::Node* node = scene.CreateNode(name, parent);
    auto* rect = node->AddComponent<engine::UIRect>();
    rect->SetAnchored({0.5f, 0.5f}, position, size);
    return rect;
}

engine::Image* MakePanel(engine::Scene& scene, const std::string& name, engine::Node* parent, engine::Vec2 position,
                         engine::Vec2 size, engine::Rgba colour, float cornerRadius) {
    engine::Node* node = MakeRect(scene, name, parent, position, size)->GetNode();
    auto* image = node->AddComponent<engine::Image>();
    image->color = colour;
    image->cornerRadius = cornerRadius;
    return image;
}

engine::Text* MakeLabel(engine::Scene& scene, const std::string& name, engine::Node* parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, float fontSize, engine::Rgba colour, bool bold) {
    engine::Node* node = MakeRect(scene, name, parent, position, size)->GetNode();
    auto* label = node->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = colour;
    label->bold = bold;
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeTextButton(engine::Scene& scene, const std::string& name, engine::Node* parent,
                               engine::Vec2 position, engine::Vec2 size, const std::string& text, engine::Rgba colour,
                               float fontSize) {
    engine::Image* background = MakePanel(scene, name, parent, position, size, colour, 0.5f * std::min(size.x, size.y));
    MakeLabel(scene, name + "-label", background->GetNode(), {0.0f, 0.0f}, size, text, fontSize, kWhite, true);
    return background->GetNode()->AddComponent<engine::Button>();
}

engine::Button* MakeRoundButton(engine::Scene& scene, const std::string& name, engine::Node* parent,
                                engine::Vec2 position, float diameter, const std::string& glyph,
                                const std::string& caption, engine::Rgba colour, engine::Rgba glyphColour) {
    engine::Image* disc = MakePanel(scene, name, parent, position, {diameter, diameter}, colour, 0.5f * diameter);
    MakeLabel(scene, name + "-glyph", disc->GetNode(), {0.0f, 0.0f}, {diameter, diameter}, glyph, 0.5f * diameter,
              glyphColour, true);
    if (!caption.empty()) {
        MakeLabel(scene, name + "-caption", disc->GetNode(), {0.0f, -0.5f * diameter - 36.0f},
                  {diameter + 120.0f, 60.0f}, caption, 36.0f, kWhite, true);
    }
    return disc->GetNode()->AddComponent<engine::Button>();
}

}  // namespace Quarrytone::Tumblewick::widgets
