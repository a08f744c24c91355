// The save manager: reading the file once, writing on pause and on destruction, the file's exact
// content, records of saveables that go before the manager at a scene change, unusable files,
// stray temporary files and a folder that cannot be written.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

TEST_F(SaveManagerTest, AnUnusableFileIsMovedAsideWithItsOwnCopyAndTheGameStartsFromDefaults) {
    const std::string cases[] = {"not json at all", "[1,2,3]", "\"text\"", "", "{\"game\":{\"value\":5}",
                                 "{\"game\":\x01\xff\xfe\x1b[2J}"};
    int copy = 0;
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        log.Clear();
        WriteSave(content);
        RegisterMain({"game"});
        ASSERT_TRUE(engine.LoadSceneNow("Main"));
        ++copy;
        const fs::path kept = dir.Path() / ("save.json.corrupt-" + std::to_string(copy));
        EXPECT_FALSE(Saveable("game")->found);
        EXPECT_EQ(log.Count(LogLevel::Error, "[SaveManager] The save file " + SavePath().string() + " cannot be used"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "it is kept as " + kept.string()), 1);
        // The bytes of a bad file come into the log escaped, never as they are.
        for (const auto& line : log.Lines()) {
            for (char ch : line.text) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << line.text;
        }
        EXPECT_EQ(engine.Data().Read(kept.filename().string()), content);
        EXPECT_FALSE(fs::exists(SavePath()));
        // Asking again neither logs again nor re-reads the file.
        EXPECT_TRUE(SaveManager::Instance()->LoadSave("game").IsNone());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);

        Saveable("game")->value = 9;
        ASSERT_TRUE(SaveManager::Instance()->Save());
        EXPECT_EQ(ReadSave(), R"({"game":{"value":9}})");
        EXPECT_EQ(engine.Data().Read(kept.filename().string()), content);
        ASSERT_TRUE(engine.LoadSceneNow("Empty"));
    }
}

// Whatever stands at the save file's name, the start neither blocks nor reads without end: it
// says once what the thing is and moves it aside, and the first save writes a proper file.
TEST_F(SaveManagerTest, ASaveThatIsNoRegularFileIsNamedForWhatItIsAndMovedAside) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"it is a directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"it is a named pipe (FIFO)", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"it is a symbolic link", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"it is 10485760 bytes, more than the 1048576 it may hold", [](const fs::path& p) {
             std::ofstream(p) << R"({"game":{"value":1},"pad":")";
             fs::resize_file(p, 10u << 20);
         }},
    };
    int copy = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        c.make(SavePath());
        RegisterMain({"game"});
        ASSERT_TRUE(engine.LoadSceneNow("Main"));
        ++copy;
        EXPECT_FALSE(Saveable("game")->found);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, SavePath().string() + " cannot be used: " + c.what), 1);
        EXPECT_FALSE(log.Contains("not valid JSON"));
        const fs::path kept = dir.Path() / ("save.json.corrupt-" + std::to_string(copy));
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
        Saveable("game")->value = copy;
        ASSERT_TRUE(SaveManager::Instance()->Save());
        EXPECT_EQ(ReadSave(), R"({"game":{"value":)" + std::to_string(copy) + "}}");
        ASSERT_TRUE(engine.LoadSceneNow("Empty"));
        fs::remove(SavePath());
    }
}

TEST_F(SaveManagerTest, StrayTemporaryFilesGoWhenTheManagerFirstUsesTheFolder) {
    const fs::path stray = dir.Path() / "save.json.tmp-0000111122223333";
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
    // The folder moved away and a plain file in its place: every write fails, even for root.
    const fs::path moved = dir.Path().string() + ".moved";
    fs::rename(dir.Path(), moved);
    std::ofstream(dir.Path()) << "not a folder";
    Saveable("game")->value = 4;

    for (int attempt = 1; attempt <= 2; ++attempt) {
        log.Clear();
        engine.SetPaused(true);
        engine.SetPaused(false);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "attempt " << attempt;
        EXPECT_EQ(log.Count(LogLevel::Error, SavePath().string()), 1);
        EXPECT_EQ(engine::DataFolder(moved).Read("save.json"), old);
    }
    engine.RunFrame(0.1f);
    fs::remove(dir.Path());
    fs::rename(moved, dir.Path());
    EXPECT_TRUE(SaveManager::Instance()->Save());
    EXPECT_EQ(ReadSave(), R"({"game":{"value":4}})");
}

}  // namespace
