#pragma once
// Lays out the switched-on children of its node (the HUD markers that the marker pool hands out)
// in one horizontal row centred on the node's rectangle, `spacing` canvas units from centre to
// centre, in child order. Runs each frame after the markers were set; markers back in the pool are
// switched off and take no place.

#include "platform/core/Component.h"

namespace Quarrytone::Tumblewick {

class LevelNotchRow : public engine::Component {
public:
    float spacing = 80.0f;  // canvas units between neighbouring marker centres

    void Update() override;
};

}  // namespace Quarrytone::Tumblewick
