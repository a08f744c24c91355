#pragma once
// The rising "+n" label of a ball that left its maze, on a copy of the HUD's label template.
// A label shows its first ball's score, rises 100 canvas units in one second, stays fully visible
// for 0.75 s and fades over the last 0.25 s, then goes back to its pool.
//
// Balls that leave in a quick run through the same way out would pile their labels into one
// smear, so a label that is still fully visible takes the next ball that leaves near the point
// its last ball left (kMergeDistance): it shows the summed score, pops, follows the new ball's
// point and starts its rise and its 0.75 s again. A steady stream through one exit thus reads as
// one counter growing beside it; balls leaving elsewhere get labels of their own.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

class ScoreLabel : public engine::Component {
public:
    static constexpr float kRiseUnits = 100.0f;     // canvas units
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kOpaqueSeconds = 0.75f;  // fully visible from the last ball taken
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kMergeDistance = 220.0f;  // canvas units from the last ball's point
    static constexpr float kPopScale = 1.3f;         // the label's size when it takes a ball, back to 1
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kFollowSeconds = 0.25f;   // to the new ball's point, sideways

    int value = 0;  // the score shown after the "+"
    int balls = 0;  // balls taken
    engine::Vec2 lastBallPoint{0.0f};  // where the last ball taken left, in the label's parent's units

    // A label just taken from its pool shows one ball worth `score` that left at `point`.
    void ShowFirstBall(int score, engine::Vec2 point);
    // Takes one more ball worth `score` that left at `point`.
    void TakeBall(int score, engine::Vec2 point);
    // Fully visible: the fade has not begun.
    bool IsOpen() const;
    // Whether it takes a ball that left at `point`.
    bool Takes(engine::Vec2 point) const;

private:
    void Show(engine::Vec2 point);
};

}  // namespace Quarrytone::Tumblewick
