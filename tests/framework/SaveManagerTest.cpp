// The save manager: reading the file once, writing on pause and on destruction, the file's exact
// content, records of saveables that go before the manager at a scene change, unusable files,
// stray temporary files and a folder that cannot be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/ISaveable.h"
#include "framework/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace Quarrytone::Testing {

// A saveable component with a fixed id and a counter; registers and loads like the game's own.
class CounterSaveable : public engine::Component, public ISaveable {
public:
    std::string id = "counter";
    int value = 0;
    bool found = false;

    std::string SaveId() const override { return id; }
    SaveRecord Save() override {
        SaveRecord record;
        record.Put("value", value);
        return record;
    }
    void Awake() override {
        SaveManager* saves = SaveManager::Instance();
        saves->Register(this);
        const engine::JsonNode record = saves->LoadSave(*this);
        found = !record.IsNone();
        if (found) value = record["value"].AsInt();
    }
};

// A plain saveable with an empty record.
class EmptySaveable : public ISaveable {
public:
    std::string SaveId() const override { return "empty"; }
    SaveRecord Save() override { return {}; }
};

}  // namespace Quarrytone::Testing

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Quarrytone::SaveManager;
using Quarrytone::Testing::CounterSaveable;
using Quarrytone::Testing::EmptySaveable;

class SaveManagerTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    EmptySaveable empty;  // outlives the engine, as a plain saveable must outlive its manager
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::LogCapture log;

    fs::path SavePath() const { return dir.Path() / "save.json"; }
    void WriteSave(const std::string& text) { std::ofstream(SavePath(), std::ios::binary) << text; }
    std::string ReadSave() { return engine.Data().Read("save.json").value_or("<no file>"); }

    // Scene "Main": the save manager's node first, then one node per saveable id. Scene teardown
    // destroys root nodes last first, so the saveables go before the manager.
    void RegisterMain(std::vector<std::string> ids) {
        engine.RegisterScene("Main", [this, ids](engine::Scene& scene) {
            scene.CreateNode("save-manager")->AddComponent<SaveManager>();
            for (const std::string& id : ids) scene.CreateNode(id)->AddComponent<CounterSaveable>()->id = id;
        });
        engine.RegisterScene("Empty", [](engine::Scene&) {});
    }
    CounterSaveable* Saveable(const std::string& id) {
        return engine.GetScene().FindNode(id)->GetComponent<CounterSaveable>();
    }
};

TEST_F(SaveManagerTest, FirstRunStartsFromDefaultsAndPauseWritesRecordsInRegistrationOrder) {
    RegisterMain({"game", "sound_manager"});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    EXPECT_FALSE(Saveable("game")->found);
    EXPECT_FALSE(fs::exists(SavePath()));

    engine.RunFrame(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Info, "Save file path: " + SavePath().string()), 1);

    Saveable("game")->value = -4;
    Saveable("sound_manager")->value = 2;
    engine.SetPaused(true);
    EXPECT_EQ(ReadSave(), R"({"game":{"value":-4},"sound_manager":{"value":2}})");

    // Resuming writes nothing.
    fs::remove(SavePath());
    engine.SetPaused(false);
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveManagerTest, RecordsComeBackInTheNextSceneAndNegativeNumbersSurvive) {
    RegisterMain({"game"});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    engine.RunFrame(0.1f);
    Saveable("game")->value = -3;
    engine.LoadScene("Main");  // at the end of the frame; the old manager writes as it goes
    engine.RunFrame(0.1f);
    EXPECT_TRUE(Saveable("game")->found);
    EXPECT_EQ(Saveable("game")->value, -3);
}

TEST_F(SaveManagerTest, ASaveableDestroyedBeforeTheManagerStillHasItsLatestRecordWritten) {
    RegisterMain({"game"});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    engine.RunFrame(0.1f);
    Saveable("game")->value = 7;
    engine.RunFrame(0.1f);
    Saveable("game")->value = 8;  // changed within the last frame before the scene change
    engine.LoadScene("Empty");
    engine.RunFrame(0.1f);
    EXPECT_EQ(ReadSave(), R"({"game":{"value":8}})");
}

TEST_F(SaveManagerTest, TheFileIsReadOnceAndAnswersComeFromThatReading) {
    WriteSave(R"({"game":{"value":5},"other":{"x":1}})");
    RegisterMain({});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    SaveManager* saves = SaveManager::Instance();
    EXPECT_EQ(saves->LoadSave("game")["value"].AsInt(), 5);
    WriteSave(R"({"game":{"value":6}})");
    EXPECT_EQ(saves->LoadSave("game")["value"].AsInt(), 5);
    EXPECT_TRUE(saves->LoadSave("missing").IsNone());
    // A save does not refresh the reading either.
    EXPECT_TRUE(saves->Save());
    EXPECT_EQ(saves->LoadSave("other")["x"].AsInt(), 1);
}

TEST_F(SaveManagerTest, AManagerThatFoundNoFileLooksAgainLater) {
    RegisterMain({});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    SaveManager* saves = SaveManager::Instance();
    EXPECT_TRUE(saves->LoadSave("game").IsNone());
    WriteSave(R"({"game":{"value":1}})");
    EXPECT_EQ(saves->LoadSave("game")["value"].AsInt(), 1);
}

TEST_F(SaveManagerTest, OnlyRegisteredRecordsAreWrittenAndEmptyOnesAsBraces) {
    WriteSave(R"({"game":{"value":5},"sound_manager":{"value":1}})");
    RegisterMain({"sound_manager"});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    SaveManager* saves = SaveManager::Instance();
    saves->Register(&empty);
    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(ReadSave(), R"({"sound_manager":{"value":1},"empty":{}})");
}

TEST_F(SaveManagerTest, AManagerWithNothingRegisteredWritesAnEmptyObject) {
    RegisterMain({});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    ASSERT_TRUE(SaveManager::Instance()->Save());
    EXPECT_EQ(ReadSave(), "{}");
}

TEST_F(SaveManagerTest, RepeatedIdsKeepTheFirstRecordAndLogAnError) {
    RegisterMain({"a", "b"});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    Saveable("a")->value = 1;
    Saveable("b")->value = 2;
    Saveable("b")->id = "a";
    ASSERT_TRUE(SaveManager::Instance()->Save());
    EXPECT_EQ(ReadSave(), R"({"a":{"value":1}})");
    EXPECT_EQ(log.Count(LogLevel::Error, "[SaveManager] Two saveables have the id \"a\""), 1);
}

TEST_F(SaveManagerTest, AnUnusableFileIsKeptAsACopyAndTheGameStartsFromDefaults) {
    const std::string cases[] = {"not json at all", "[1,2,3]", "\"text\"", "", "{\"game\":{\"value\":5}"};
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        log.Clear();
        fs::remove(dir.Path() / "save.json.corrupt");
        WriteSave(content);
        RegisterMain({"game"});
        ASSERT_TRUE(engine.LoadSceneNow("Main"));
        EXPECT_FALSE(Saveable("game")->found);
        EXPECT_EQ(log.Count(LogLevel::Error, "[SaveManager] The save file " + SavePath().string() + " cannot be used"), 1);
        EXPECT_EQ(engine.Data().Read("save.json.corrupt"), content);
        // Asking again neither logs again nor re-reads the file.
        EXPECT_TRUE(SaveManager::Instance()->LoadSave("game").IsNone());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);

        Saveable("game")->value = 9;
        ASSERT_TRUE(SaveManager::Instance()->Save());
        EXPECT_EQ(ReadSave(), R"({"game":{"value":9}})");
        EXPECT_EQ(engine.Data().Read("save.json.corrupt"), content);
        ASSERT_TRUE(engine.LoadSceneNow("Empty"));
    }
}

TEST_F(SaveManagerTest, StrayTemporaryFilesGoWhenTheManagerFirstUsesTheFolder) {
    const fs::path stray = dir.Path() / ("save.json" + std::string(engine::kTempSuffix));
    std::ofstream(stray) << "{\"half";
    WriteSave(R"({"game":{"value":3}})");
    RegisterMain({"game"});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_EQ(Saveable("game")->value, 3);
}

TEST_F(SaveManagerTest, AFailedWriteLogsOncePerSaveKeepsTheOldFileAndTheGameGoesOn) {
    const std::string old = R"({"game":{"value":3}})";
    WriteSave(old);
    RegisterMain({"game"});
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    engine.RunFrame(0.1f);
    // A directory where the temporary file must go makes every write fail, even for root.
    const fs::path blocker = dir.Path() / ("save.json" + std::string(engine::kTempSuffix));
    fs::create_directory(blocker);
    std::ofstream(blocker / "keep") << "x";
    Saveable("game")->value = 4;

    for (int attempt = 1; attempt <= 2; ++attempt) {
        log.Clear();
        engine.SetPaused(true);
        engine.SetPaused(false);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "attempt " << attempt;
        EXPECT_EQ(log.Count(LogLevel::Error, SavePath().string()), 1);
        EXPECT_EQ(ReadSave(), old);
    }
    engine.RunFrame(0.1f);
    fs::remove_all(blocker);
    EXPECT_TRUE(SaveManager::Instance()->Save());
    EXPECT_EQ(ReadSave(), R"({"game":{"value":4}})");
}

}  // namespace
