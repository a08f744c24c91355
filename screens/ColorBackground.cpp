/*
 * Runs a self-renewing chain of colour tweens on one image. Start shows a random palette colour,
 * and PhaseToNextColor then plays a tween whose finish callback calls it again. lastColor carries
 * the choice from step to step so that PickOther can leave it out. The chain stops when the image
 * or the component is gone.
 */
#include "screens/ColorBackground.h"

#include "framework/UIAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"

namespace Quarrytone::Fernlight {

namespace {
bool SameColour(const engine::Rgba& a, const engine::Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

engine::Rgba ColorBackground::PickOther(const std::vector<engine::Rgba>& palette, const engine::Rgba& last,
                                        engine::Random& random) {
    std::vector<engine::Rgba> candidates = palette;
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        if (SameColour(*it, last)) {
            // Erasing invalidates the iterator, so the loop must end here. Only one entry goes:
            // with red, red, blue and red last, red can still be drawn.
            candidates.erase(it);
            break;
        }
    }
    if (candidates.empty()) return last;  // a palette of one colour has nothing else to offer
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

void ColorBackground::Start() {
    image = engine::Ref<engine::Image>(GetNode()->GetComponent<engine::Image>());
    if (!image || colors.empty()) {
        engine::Log::Error("[ColorBackground] Needs an image on its node and a palette; the colour stays.");
        return;
    }
    const engine::Rgba c = colors[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(colors.size())))];
    image->color = c;
    lastColor = c;
    PhaseToNextColor(startDelay);
}

engine::Rgba ColorBackground::PickRandColor() { return PickOther(colors, lastColor, GetEngine().Rng()); }

void ColorBackground::PhaseToNextColor(float delay) {
    if (!image) return;
    const engine::Rgba next = PickRandColor();
    // Recorded before the tween runs; when it finishes, this is the colour on show.
    lastColor = next;
    UIAnimation* tween = UIAnimation::Color(image.Get(), next, phaseDuration);
    if (!tween) return;
    tween->startDelay = stayDuration + delay;
    tween->style = UIAnimation::Style::Custom;
    tween->animationCurve = animationCurve;
    // The callback holds a Ref, not a bare this, so it does nothing once the component is gone.
    engine::Ref<ColorBackground> self(this);
    tween->OnAnimationFinished.Add([self](engine::Node*) {
        if (ColorBackground* background = self.Get()) background->PhaseToNextColor(0.0f);
    });
    tween->Play();
}

}  // namespace Quarrytone::Fernlight
