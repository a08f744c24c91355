#pragma once
// Keeps the image on its node drifting between random colours of a palette: it shows a random
// colour at once, holds it for startDelay + stayDuration seconds, changes to a different palette
// colour over phaseDuration seconds (eased by animationCurve), and from then on holds each colour
// stayDuration seconds before the next change, for as long as the node lives. Each change is a
// fresh factory colour tween; exactly one is pending or running at a time.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Random;
}  // namespace engine

namespace Quarrytone::Fernlight {

class ColorBackground : public engine::Component {
public:
    std::vector<engine::Rgba> colors;  // the palette; at least two entries
    float startDelay = 0.0f;           // seconds of extra hold before the first change
    float phaseDuration = 1.0f;        // seconds of one change
    float stayDuration = 1.0f;         // seconds of hold on each colour
    engine::Curve animationCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // --- state ---
    engine::Ref<engine::Image> image;
    engine::Rgba lastColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Start() override;
    // Schedules the next change after stayDuration + delay seconds.
    void PhaseToNextColor(float delay);
    // A random palette colour other than lastColor (its first exactly equal entry is left out).
    engine::Rgba PickRandColor();

    // The pick of PickRandColor as a pure function of the palette, the last colour and the draw.
    static engine::Rgba PickOther(const std::vector<engine::Rgba>& palette, const engine::Rgba& last,
                                  engine::Random& random);
};

}  // namespace Quarrytone::Fernlight
