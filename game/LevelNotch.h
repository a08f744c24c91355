#pragma once
// A HUD marker of one level object: its `active` node shows on the marker of the level object in
// play, its `completed` node on the markers of the level objects already emptied.

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Quarrytone::Tumblewick {

class LevelNotch : public engine::Component {
public:
    engine::Ref<engine::Node> active;
    engine::Ref<engine::Node> completed;

    void RemapReferences(const engine::CloneMap& map) override {
        active = map.Remap(active);
        completed = map.Remap(completed);
    }
};

}  // namespace Quarrytone::Tumblewick
