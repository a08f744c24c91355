/*
 * Climbs from the node through its parents and refuses input at the first enabled group that is
 * not interactable.
 */
#include "platform/core/AlphaGroup.h"

#include "platform/core/Node.h"

namespace engine {

bool AlphaGroupsAllowInput(const Node* node) {
    if (!node) return false;
    for (const Node* n = node; n; n = n->Parent()) {
        for (AlphaGroup* group : n->GetComponents<AlphaGroup>()) {
            if (group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
