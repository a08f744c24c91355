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

}  // namespace engine
