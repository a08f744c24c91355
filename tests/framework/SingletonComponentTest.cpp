// The singleton base: recording at the creation step, lookup before it, a second object, and the
// record reading as none once the scene that held it is gone.

#include <gtest/gtest.h>

#include "framework/SingletonComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace Quarrytone::Testing {

// Keeps the result of SetInstance and then sets a second flag, so a test can tell a refused
// registration from a creation step that was cut short. Because it overrides Awake, it has to call
// SetInstance itself.
class Probe : public SingletonComponent<Probe> {
public:
    int id = 0;
    bool setResult = false;
    bool ownWorkRan = false;
    void Awake() override {
        setResult = SetInstance();
        ownWorkRan = true;
    }
};

// Another component whose creation step reaches the singleton, as the game controller reaches the
// save manager.
class Asker : public engine::Component {
public:
    Probe* seen = nullptr;
    // Starts as true so that an asker whose creation step never ran fails the checks for false.
    bool existedBefore = true;
    void Awake() override {
        // Must be asked before Instance, which records the object it finds and would turn this
        // answer to true.
        existedBefore = Probe::Exists();
        seen = Probe::Instance();
    }
};

}  // namespace Quarrytone::Testing

namespace {

using Quarrytone::Testing::Asker;
using Quarrytone::Testing::Probe;
using engine::LogLevel;

// Compared with the logged text, in which the type name is written with dots and not with the C++
// colons.
constexpr const char* kNullWarning =
    "[SingletonComponent] Returning null instance for component of type Quarrytone.Testing.Probe.";
constexpr const char* kTwiceWarning = "[SingletonComponent] Instance already set for type Quarrytone.Testing.Probe";

// Member order matters: the engine takes its data folder from dir, so dir must be built first and
// outlive it. The log capture starts after the engine is built and ends before it goes.
class SingletonComponentTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::LogCapture log;

    // The node's active state is set before the component is added, so a probe meant to be
    // inactive is never on an active node.
    Probe* AddProbe(engine::Scene& scene, int id, bool active = true) {
        engine::Node* node = scene.CreateNode("probe-" + std::to_string(id));
        node->SetActive(active);
        auto* probe = node->AddComponent<Probe>();
        probe->id = id;
        return probe;
    }
};

TEST_F(SingletonComponentTest, ExistsIsFalseUntilTheCreationStepEvenWithTheObjectInTheScene) {
    // Starts as true, so the check also fails if the scene builder never ran.
    bool existedWhileBuilding = true;
    Probe* probe = nullptr;
    engine.RegisterScene("one", [&](engine::Scene& scene) {
        probe = AddProbe(scene, 1);
        // The object is in the scene by now but its creation step has not run, and Exists reports
        // only what has been recorded.
        existedWhileBuilding = Probe::Exists();
    });
    ASSERT_TRUE(engine.LoadSceneNow("one"));
    EXPECT_FALSE(existedWhileBuilding);
    EXPECT_TRUE(Probe::Exists());
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_TRUE(probe->setResult);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonComponentTest, InstanceAskedBeforeTheOwnCreationStepFindsTheObjectAndLogsNothing) {
    Asker* asker = nullptr;
    Probe* probe = nullptr;
    engine.RegisterScene("one", [&](engine::Scene& scene) {
        // The asker comes first, so its creation step runs before the singleton's.
        asker = scene.CreateNode("asker")->AddComponent<Asker>();
        probe = AddProbe(scene, 1);
    });
    ASSERT_TRUE(engine.LoadSceneNow("one"));
    // Exists does not search the scene, so it says no here although Instance finds the probe a
    // moment later.
    EXPECT_FALSE(asker->existedBefore);
    EXPECT_EQ(asker->seen, probe);
    EXPECT_TRUE(probe->setResult);  // found itself already recorded
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonComponentTest, ASecondObjectWarnsOnceAndTheFirstStaysTheInstance) {
    Probe* first = nullptr;
    Probe* second = nullptr;
    engine.RegisterScene("two", [&](engine::Scene& scene) {
        first = AddProbe(scene, 1);
        second = AddProbe(scene, 2);
    });
    ASSERT_TRUE(engine.LoadSceneNow("two"));
    // An assertion and not an expectation, since the next lines index the first entry and an empty
    // list would be read out of range.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, kTwiceWarning);
    EXPECT_TRUE(first->setResult);
    // False only tells the second object that it is not the instance. It is neither disabled nor
    // destroyed, as the checks below show.
    EXPECT_FALSE(second->setResult);
    EXPECT_TRUE(second->ownWorkRan);  // the rest of its creation step still runs
    EXPECT_TRUE(second->IsAlive());
    EXPECT_TRUE(second->Enabled());
    EXPECT_EQ(Probe::Instance(), first);
}

TEST_F(SingletonComponentTest, AfterASceneChangeTheNewSceneObjectIsTheInstance) {
    Probe* old = nullptr;
    Probe* fresh = nullptr;
    Asker* asker = nullptr;
    engine.RegisterScene("a", [&](engine::Scene& scene) { old = AddProbe(scene, 1); });
    // The asker is created ahead of the new probe, so its lookup happens while the only record is
    // the one left from scene a.
    engine.RegisterScene("b", [&](engine::Scene& scene) {
        asker = scene.CreateNode("asker")->AddComponent<Asker>();
        fresh = AddProbe(scene, 2);
    });
    ASSERT_TRUE(engine.LoadSceneNow("a"));
    ASSERT_EQ(Probe::Instance(), old);
    ASSERT_TRUE(engine.LoadSceneNow("b"));
    // The stale record counted as none: the asker's lookup searched scene b.
    EXPECT_EQ(asker->seen, fresh);
    EXPECT_FALSE(asker->existedBefore);
    EXPECT_EQ(Probe::Instance(), fresh);
    EXPECT_EQ(Probe::Instance()->id, 2);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonComponentTest, WithoutALiveActiveObjectInstanceWarnsOnEveryCallAndExistsStaysSilent) {
    Probe* probe = nullptr;
    engine.RegisterScene("one", [&](engine::Scene& scene) { probe = AddProbe(scene, 1); });
    engine.RegisterScene("off", [&](engine::Scene& scene) { AddProbe(scene, 3, /*active=*/false); });
    ASSERT_TRUE(engine.LoadSceneNow("one"));

    // A frame follows the call so the removal is complete before the lookups. The probe pointer
    // must not be used after this.
    probe->GetNode()->Destroy();
    engine.RunFrame(0.01f);
    EXPECT_FALSE(Probe::Exists());
    EXPECT_TRUE(log.Lines().empty());

    // Asked twice on purpose: a count of 2 shows that the warning is repeated for each failed call
    // and not given once.
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNullWarning), 2);

    // The lookup finds active objects only.
    log.Clear();
    ASSERT_TRUE(engine.LoadSceneNow("off"));
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNullWarning), 1);
    // The failed lookup recorded nothing, so the inactive probe still does not count as existing.
    EXPECT_FALSE(Probe::Exists());
}

}  // namespace
