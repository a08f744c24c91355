#pragma once
// Picks the scene's sky at the start step from a list of sky materials. The draw's upper bound
// is n - 1 (exclusive), the same pick the game controller makes between levels: the last of two
// or more materials is never chosen.

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Material;
class Random;
}  // namespace engine

namespace Quarrytone::Tumblewick {

class SkyboxChanger : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> skyboxes;  // at least one

    void Start() override { ChangeMySkybox(); }
    // Sets a randomly picked material as the render system's sky; nothing with an empty list or
    // without a render system.
    void ChangeMySkybox();

    // The index drawn for n materials: uniform in 0 .. n - 2, and 0 for n = 1.
    static int PickIndex(engine::Random& random, int n);
};

}  // namespace Quarrytone::Tumblewick
