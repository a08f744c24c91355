#pragma once
// Multiplies the opacity of its node and the node's children, and decides whether they take
// pointer input (interactable) and whether they stop pointer rays from reaching what lies below.

#include "platform/core/Component.h"

namespace engine {

class AlphaGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointerRays = true;
};

// Whether every enabled alpha group on `node` and its ancestors is interactable: what a control
// (a button, a switch) asks before it acts on the pointer. A null node is not interactable.
bool AlphaGroupsAllowInput(const Node* node);

}  // namespace engine
