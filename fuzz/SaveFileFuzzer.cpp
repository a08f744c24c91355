// Fuzz target: the save file. The input becomes "save.json" in a scratch data folder, a small game
// scene (save manager, sound manager, game controller over three short levels) restores both
// records from it and runs a few frames, and a pause writes the file again. Whatever the input,
// the file written must be one JSON object whose "game" record starts a level object that exists
// with at least one ball, and whose "sound_manager" record holds two booleans.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "game/Sphere.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"

namespace {

using Quarrytone::Tumblewick::kMainSceneName;

namespace fs = std::filesystem;
using Quarrytone::SaveManager;
using Quarrytone::SoundManager;
using Quarrytone::Tumblewick::GameManager;
using Quarrytone::Tumblewick::LevelFile;
using Quarrytone::Tumblewick::LevelInfo;
using Quarrytone::Tumblewick::Sphere;

void Require(bool condition) {
    if (!condition) std::abort();
}

const char* kCircle = R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 6, "removedCircleSections": "0_1_2_3"})";
const char* kSquare = R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1, "removedHorSections": "0_1"})";
const char* kTriangle = R"({"levelType": 2, "innerTriangleSize": 3, "numOuterTriangles": 1, "removedLeftWalls": "4_4"})";

// Level object counts of the three levels below.
constexpr int kLevelObjects[] = {1, 2, 3};

LevelInfo Level(std::initializer_list<const char*> texts) {
    LevelInfo info;
    int i = 0;
    for (const char* text : texts) info.levelFiles.push_back(LevelFile::FromText("fuzz/l" + std::to_string(i++), text));
    return info;
}

void BuildMain(engine::Scene& scene) {
    engine::Node* managers = scene.CreateNode("managers");
    managers->AddComponent<SaveManager>();
    managers->AddComponent<SoundManager>();
    engine::Node* ball = scene.CreateNode("ball");
    ball->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    ball->AddComponent<engine::RigidBody>();
    Sphere* sphere = ball->AddComponent<Sphere>();
    ball->SetActive(false);
    GameManager* game = scene.CreateNode("game-manager")->AddComponent<GameManager>();
    game->levelInfos = {Level({kCircle}), Level({kSquare, kTriangle}), Level({kTriangle, kCircle, kSquare})};
    game->ballTemplate = sphere;
    game->wallMaterial = engine::Material::MakeLit({0.5f, 0.5f, 0.5f});
    Quarrytone::Tumblewick::GameTuning tuning;
    tuning.startingBalls = 4;
    tuning.maxNumBalls = 8;
    tuning.numBallsToIncrease = 2;
    game->ApplyTuning(tuning);
}

struct World {
    fs::path folder = fs::temp_directory_path() / ("tumblewick-fuzz-save-" + std::to_string(::getpid()));
    engine::Engine engine{engine::EngineSettings{.randomSeed = 1, .dataFolder = folder.string(), .screen = {1080, 1920}}};
    World() {
        fs::create_directories(folder);
        engine::PhysicsWorld::Install(engine);
        engine.RegisterScene(kMainSceneName, BuildMain);
        engine.RegisterScene("Empty", [](engine::Scene&) {});
    }
    ~World() {
        engine.Shutdown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    World& world = TheWorld();
    engine::Engine& engine = world.engine;
    // Tear the last scene down first: its manager writes the file when it goes.
    Require(engine.LoadSceneNow("Empty"));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(world.folder, ec)) fs::remove_all(entry.path(), ec);
    std::ofstream(world.folder / "save.json", std::ios::binary).write(reinterpret_cast<const char*>(bytes),
                                                                       static_cast<std::streamsize>(size));

    Require(engine.LoadSceneNow(kMainSceneName));
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);
    engine.SetPaused(true);
    engine.SetPaused(false);

    const auto text = engine.Data().Read("save.json");
    Require(text.has_value());
    const auto doc = engine::JsonDocument::Parse(*text);
    Require(doc && doc->Root().IsObject());
    const engine::JsonNode game = doc->Root()["game"];
    const engine::JsonNode sound = doc->Root()["sound_manager"];
    Require(game.IsObject() && sound.IsObject());
    Require(sound["is_music_on"].IsBool() && sound["is_sound_effects_on"].IsBool());
    const int level = game["activeLevelIndex"].AsInt();
    Require(level >= 0 && level < static_cast<int>(std::size(kLevelObjects)));
    const int object = game["activeLevelObjIndex"].AsInt();
    Require(object >= 0 && object < kLevelObjects[level]);
    const int total = game["numSpheresTotal"].AsInt();
    const int out = game["numSpheresOut"].AsInt();
    Require(total >= 1 && total <= 8 && out >= 0 && out < total);
    Require(game["score"].AsInt() >= 0);
    return 0;
}
