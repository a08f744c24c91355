// Test helper: writes the save file and the preference file through the real SaveManager and
// PreferenceStore in an endless loop until it is killed. Usage: save_writer_helper DATA_FOLDER.
//
// Each round n writes the save file of SaveFileOfRound(n) and then sets the preference
// "_levelNum" to n (the test seeds the padding keys beside it), so a test can tell a complete file
// of any round from a torn one. It continues from the round found in the save file. Once the scene
// is up and before its first write it prints "ready clean" when no temporary file of an earlier
// write is left in the folder, or "ready stray" when one is. After each round, once both files of
// round n are in place, it prints "round n", so that the test knows which rounds are finished
// whatever the machine's speed.

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/ISaveable.h"
#include "framework/SaveManager.h"
#include "game/SceneNames.h"
#include "platform/core/Component.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "screens/PreferenceKeys.h"
#include "tests/hardening/SaveWriterRounds.h"

namespace {

using Quarrytone::Tumblewick::kLevelNumPreference;
using Quarrytone::Tumblewick::kMainSceneName;

class RoundCounter : public engine::Component, public Quarrytone::ISaveable {
public:
    int round = 0;

    std::string SaveId() const override { return "counter"; }
    Quarrytone::SaveRecord Save() override { return hardening::SaveRound(round); }
    void Awake() override {
        auto* saves = Quarrytone::SaveManager::Instance();
        saves->Register(this);
        const engine::JsonNode record = saves->LoadSave(*this);
        if (!record.IsNone()) round = record["value"].AsInt();
    }
};

bool StrayLeft(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (engine::IsAtomicWriteTemporary(entry.path().filename().string())) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_writer_helper DATA_FOLDER\n");
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine(engine::EngineSettings{.randomSeed = 1, .dataFolder = argv[1]});
    engine.RegisterScene(kMainSceneName, [](engine::Scene& scene) {
        engine::Node* node = scene.CreateNode("managers");
        node->AddComponent<Quarrytone::SaveManager>();
        node->AddComponent<RoundCounter>();
    });
    if (!engine.LoadSceneNow(kMainSceneName)) return 3;
    RoundCounter* counter = engine.GetScene().FindFirstActive<RoundCounter>();
    engine::PreferenceStore& prefs = engine.Prefs();
    std::printf("ready %s\n", StrayLeft(engine.Data().Path()) ? "stray" : "clean");
    std::fflush(stdout);
    for (;;) {
        counter->round += 1;
        engine.SetPaused(true);  // the save manager writes on pause
        engine.SetPaused(false);
        prefs.SetInt(kLevelNumPreference, counter->round);
        std::printf("round %d\n", counter->round);
        std::fflush(stdout);
    }
}
