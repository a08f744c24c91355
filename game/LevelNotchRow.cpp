/*
 * Centres the switched-on children of its node in a row, counting them in one pass and placing
 * them in a second.
 */
#include "game/LevelNotchRow.h"

#include "platform/core/Node.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone::Tumblewick {

void LevelNotchRow::Update() {
    const engine::Node* row = GetNode();
    int shown = 0;
    for (const engine::Node* child : row->Children()) {
        if (child->ActiveSelf()) ++shown;
    }
    // Three markers at spacing 80 start at -80 and land on -80, 0 and 80.
    const float first = -0.5f * spacing * static_cast<float>(shown - 1);
    int i = 0;
    for (engine::Node* child : row->Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<engine::UIRect>()) {
            rect->anchoredPosition = {first + spacing * static_cast<float>(i), 0.0f};
        }
        ++i;
    }
}

}  // namespace Quarrytone::Tumblewick
