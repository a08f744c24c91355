#include "app/SceneRegistry.h"

#include "app/MainScene.h"
#include "app/MenuScene.h"
#include "demos/PhysicsDemoScene.h"
#include "demos/RenderDemoScene.h"
#include "demos/UiDemoScene.h"
#include "game/SceneNames.h"
#include "platform/core/Engine.h"

namespace app {

using Quarrytone::Tumblewick::kMainSceneName;
using Quarrytone::Tumblewick::kMenuSceneName;

void RegisterScenes(engine::Engine& engine) {
    // The menu, opened first: next level, play, settings, rate, share, more games.
    engine.RegisterScene(kMenuSceneName, BuildMenuScene);

    // The game: the stack of mazes, the balls, the HUD and the level-complete popup, from content.
    engine.RegisterScene(kMainSceneName, [](engine::Scene& scene) { BuildMainScene(scene); });

    // An empty scene: a frame loop with nothing in it.
    engine.RegisterScene("empty", [](engine::Scene&) {});

    // The framework's UI pieces together: screens, back button, popup, toggle, tweens.
    engine.RegisterScene("ui-demo", demos::BuildUiDemoScene);

    // A ring maze of convex wall pieces with 60 balls, turned by pointer drags (physics check).
    engine.RegisterScene("physics-demo", [](engine::Scene& scene) { demos::BuildPhysicsDemo(scene); });

    // A small 3D scene for looking at the renderer: a ring of wall boxes around a few balls.
    engine.RegisterScene("render-demo", demos::BuildRenderDemoScene);
}

std::string DefaultSceneName(const engine::Engine& engine) {
    for (const char* name : {kMenuSceneName, kMainSceneName}) {
        if (engine.HasScene(name)) return name;
    }
    return "empty";
}

}  // namespace app
