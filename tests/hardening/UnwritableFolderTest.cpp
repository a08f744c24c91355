// A data folder that cannot take a write, for real: a tiny tmpfs that is full, or one mounted
// read-only (both inside a private mount namespace, so only this process sees them; root ignores
// file modes, so these are the honest ways to refuse a write to root). Every save logs one error
// naming the file, the old files stay whole, nothing is left behind and the game goes on.

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <string>

#include "framework/ISaveable.h"
#include "framework/SaveManager.h"
#include "game/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "screens/PreferenceKeys.h"
#include "tests/support/PrivateTmpfs.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::Tumblewick::kLevelNumPreference;
using Quarrytone::Tumblewick::kMainSceneName;

namespace fs = std::filesystem;
using engine::LogLevel;

// A minimal saveable whose one number shows which save was read: it registers with the save
// manager on Awake and takes its value from the record stored under "game".
class Counter : public engine::Component, public Quarrytone::ISaveable {
public:
    int value = 0;
    std::string SaveId() const override { return "game"; }
    Quarrytone::SaveRecord Save() override {
        Quarrytone::SaveRecord record;
        record.Put("value", value);
        return record;
    }
    void Awake() override {
        auto* saves = Quarrytone::SaveManager::Instance();
        saves->Register(this);
        value = saves->LoadSave(*this)["value"].AsInt();
    }
};

enum class Refusal { Full, ReadOnly };

class UnwritableFolderTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(UnwritableFolderTest, EverySaveLogsOnceTheOldFilesStayAndTheGameGoesOn) {
    testsupport::TempDir dir;
    std::string why;
    // Without the rights to mount, the test is skipped rather than failed, with the reason in the
    // message.
    if (!testsupport::MountPrivateTmpfs(dir.Path(), "64k", why)) GTEST_SKIP() << "no private tmpfs here (needs root): " << why;
    // The seeded values, 3 here and 7 in the preferences, differ from everything the test later
    // tries to write (4, 5, 6 and 8), so a file that was replaced would show up in the
    // comparisons.
    const std::string oldSave = R"({"game":{"value":3}})";
    const std::string oldPrefs = std::string("{\"") + kLevelNumPreference + "\":7}";
    {
        // Both files have to be written before the folder is filled or remounted, while it still
        // takes writes.
        engine::DataFolder folder(dir.Path());
        ASSERT_TRUE(folder.Write("save.json", oldSave));
        ASSERT_TRUE(folder.Write(engine::PreferenceStore::kFileName, oldPrefs));
    }
    if (GetParam() == Refusal::Full) {
        ASSERT_TRUE(testsupport::FillFileSystem(dir.Path()));
    } else {
        ASSERT_TRUE(testsupport::RemountReadOnly(dir.Path(), true, why)) << why;
    }

    {
        // The capture is declared before the engine, so it outlives it and is still there for
        // anything logged during the engine's teardown.
        engine::LogCapture log;
        engine::Engine engine(engine::EngineSettings{.randomSeed = 1, .dataFolder = dir.Path().string()});
        engine.RegisterScene(kMainSceneName, [](engine::Scene& scene) {
            engine::Node* node = scene.CreateNode("managers");
            // The save manager is added ahead of Counter, whose Awake goes through
            // SaveManager::Instance().
            node->AddComponent<Quarrytone::SaveManager>();
            node->AddComponent<Counter>();
        });
        engine.RegisterScene("Empty", [](engine::Scene&) {});
        ASSERT_TRUE(engine.LoadSceneNow(kMainSceneName));
        Counter* counter = engine.GetScene().FindFirstActive<Counter>();
        ASSERT_NE(counter, nullptr);
        // Loading still works in a folder that refuses writes: the seeded 3 arrives.
        EXPECT_EQ(counter->value, 3);
        const std::string savePath = (dir.Path() / "save.json").string();
        const std::string prefsPath = (dir.Path() / engine::PreferenceStore::kFileName).string();

        for (int save = 1; save <= 3; ++save) {
            // Clearing first makes the counts below belong to this one save.
            log.Clear();
            counter->value = 3 + save;
            engine.SetPaused(true);
            engine.SetPaused(false);
            engine.RunFrame(1.0f / 60.0f);
            // The two counts together say that the single error logged is the one naming the save
            // file.
            EXPECT_EQ(log.Count(LogLevel::Error), 1) << "save " << save;
            EXPECT_EQ(log.Count(LogLevel::Error, savePath), 1) << "save " << save;
            EXPECT_EQ(engine.Data().Read("save.json"), oldSave);
        }

        log.Clear();
        EXPECT_EQ(engine.Prefs().GetInt(kLevelNumPreference), 7);
        // SetInt reports the failed write by returning false, yet the new value 8 is readable in
        // memory while the file keeps 7.
        EXPECT_FALSE(engine.Prefs().SetInt(kLevelNumPreference, 8));
        EXPECT_EQ(log.Count(LogLevel::Error, prefsPath), 1);
        EXPECT_EQ(engine.Prefs().GetInt(kLevelNumPreference), 8) << "the value set is kept for this run";
        EXPECT_EQ(engine.Data().Read(engine::PreferenceStore::kFileName), oldPrefs);

        // The scene going writes once more, with one more error, and play carries on elsewhere.
        log.Clear();
        ASSERT_TRUE(engine.LoadSceneNow("Empty"));
        EXPECT_EQ(log.Count(LogLevel::Error, savePath), 1);
        ASSERT_TRUE(engine.LoadSceneNow(kMainSceneName));
        // The new Counter reads the file again and gets 3, not the 6 last held in memory, because
        // none of the writes reached the disk.
        EXPECT_EQ(engine.GetScene().FindFirstActive<Counter>()->value, 3);
        engine.RunFrame(1.0f / 60.0f);
    }
    // The engine is destroyed by now, so this also covers temporary files from any write made
    // during its shutdown.
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_FALSE(engine::IsAtomicWriteTemporary(entry.path().filename().string())) << entry.path();
    }
    EXPECT_EQ(engine::DataFolder(dir.Path()).Read("save.json"), oldSave);
    ::umount2(dir.Path().c_str(), MNT_DETACH);
}

// Runs the test once for each kind of refusal, with the kind as the readable suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Refusals, UnwritableFolderTest, ::testing::Values(Refusal::Full, Refusal::ReadOnly),
                         [](const auto& param) { return param.param == Refusal::Full ? "Full" : "ReadOnly"; });

}  // namespace
