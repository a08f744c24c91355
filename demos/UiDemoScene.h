#pragma once
// The "ui-demo" scene: the framework's UI pieces working together. Two screens with a swipe
// between them, a back button, a zoom popup with a close button, a toggle slider and a pulsing
// label, on an overlay canvas laid out for 1080 x 1920.
//
// After opening, the scene runs a short tour by itself (frame times add up to these seconds) and
// stays interactive afterwards:
//   0.0  the first screen ("main"), toggle off
//   1.0  the popup "about" starts its 0.5 s zoom (half-way at 1.25)
//   2.0  the popup closes
//   2.5  the toggle switches on (0.25 s slide)
//   3.5  swipe to the second screen ("second"); 5.0 back to the first

namespace engine {
class Scene;
}

namespace demos {

// Builds the scene into `scene`.
void BuildUiDemoScene(engine::Scene& scene);

}  // namespace demos
