#pragma once
// A short burst of confetti over everything, when a level is cleared: two poppers in the bottom
// corners of the screen throw paper pieces up and inwards; they tumble, fall under gravity and
// fade, and are gone within two seconds. The pieces are made once (kPieces small images under the
// burst's layer, switched off), so a burst allocates nothing; between bursts the component does
// no work. It runs on real time, so it keeps falling over a popup that stands game time still.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace Quarrytone::Tumblewick {

class UiWidgets;

class ConfettiBurst : public engine::Component {
public:
    static constexpr int kPieces = 56;
    static constexpr float kGravity = 2600.0f;      // canvas units per second squared, downwards
    static constexpr float kMaxLifeSeconds = 1.9f;  // the longest a piece flies
    static constexpr float kFadeSeconds = 0.45f;    // the end of each piece's flight

    // Builds the layer (filling `canvas`, letting every touch through) with its pieces.
    static ConfettiBurst* Build(const UiWidgets& ui, engine::Node* canvas);

    // The pieces' colours, taken in turn (the scene sets them; none: the pieces keep their own).
    std::vector<engine::Rgba> colours;

    // Throws a new burst; one already in flight is thrown again.
    void Burst();
    // Whether pieces are flying.
    bool Flying() const { return flying_; }

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct Piece {
        engine::Ref<engine::Image> image;
        engine::Vec2 position{0.0f}, velocity{0.0f};  // canvas units from the layer's centre, per second
        float angle = 0.0f, spin = 0.0f;              // degrees, degrees per second
        float flutter = 0.0f, flutterRate = 0.0f;     // phase and rate of its tumbling, radians
        float age = 0.0f, life = 0.0f;                // seconds
    };
    void Place(Piece& piece) const;

    std::vector<Piece> pieces_;
    bool flying_ = false;
};

}  // namespace Quarrytone::Tumblewick
