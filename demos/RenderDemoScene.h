#pragma once
// The "render-demo" scene: a small 3D scene for looking at the renderer. A camera on the -z side
// looks at a ring of wall boxes (one batch) around a few balls (one instanced draw), under a
// gradient sky.

namespace engine {
class Scene;
}

namespace demos {

// Builds the scene into `scene`.
void BuildRenderDemoScene(engine::Scene& scene);

}  // namespace demos
