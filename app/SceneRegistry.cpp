/*
 * Keeps one table of scene names, help lines and builders, and feeds both the name list and the
 * engine's registrations from it in table order. DefaultSceneName asks the engine rather than the
 * table, so RegisterScenes has to run first.
 */
#include "app/SceneRegistry.h"

#include "app/MainScene.h"
#include "app/MenuScene.h"
#include "demos/PhysicsDemoScene.h"
#include "demos/RenderDemoScene.h"
#include "demos/UiDemoScene.h"
#include "game/SceneNames.h"

namespace app {

using Quarrytone::Tumblewick::kMainSceneName;
using Quarrytone::Tumblewick::kMenuSceneName;

const std::vector<SceneEntry>& SceneCatalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The game's builder is overloaded, so a lambda picks the one-argument form and drops
    // its bool result.
    static const std::vector<SceneEntry> catalogue = {
        {kMenuSceneName, "the menu: next level, play, settings, rate, share, help (default)", BuildMenuScene},
        {kMainSceneName, "the game: the stack of mazes, the balls, the HUD",
         [](engine::Scene& scene) { BuildMainScene(scene); }},
        {"physics-demo", "a ring maze with 60 balls, turned by dragging (physics check)",
         [](engine::Scene& scene) { demos::BuildPhysicsDemo(scene); }},
        {"ui-demo", "the UI pieces: screens, back button, popup, toggle, tweens", demos::BuildUiDemoScene},
        {"render-demo", "a ring of wall boxes around a few balls (renderer check)", demos::BuildRenderDemoScene},
        {"empty", "a frame loop with nothing in it", [](engine::Scene&) {}},
    };
    return catalogue;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& entry : SceneCatalogue()) names.push_back(entry.name);
    return names;
}

void RegisterScenes(engine::Engine& engine) {
    for (const SceneEntry& entry : SceneCatalogue()) engine.RegisterScene(entry.name, entry.build);
}

std::string DefaultSceneName(const engine::Engine& engine) {
    // The menu wins over the game; an engine with only the game registered opens that.
    for (const char* name : {kMenuSceneName, kMainSceneName}) {
        if (engine.HasScene(name)) return name;
    }
    return "empty";
}

}  // namespace app
