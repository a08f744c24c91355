// The vibration switch: pulses pass to the haptics service only while it is on, and the switch
// comes back from the save file ("haptics_manager": "is_vibration_on"), on without a record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/HapticsManager.h"
#include "framework/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Haptics.h"
#include "tests/support/RecordingHaptics.h"
#include "tests/support/TempDir.h"

namespace {

using Quarrytone::HapticPulse;
using Quarrytone::HapticsManager;
using Quarrytone::SaveManager;
using testsupport::RecordingHaptics;

// The fixture builds a scene with both managers on one node and gives the haptics service a
// recorder that appends every felt pulse to rumbles.
class HapticsManagerTest : public ::testing::Test {
protected:
    HapticsManagerTest() {
        engine.AddSystem(std::make_unique<engine::Haptics>(std::make_unique<RecordingHaptics>(&rumbles)));
        engine.RegisterScene("s", [](engine::Scene& scene) {
            engine::Node* managers = scene.CreateNode("managers");
            // The save manager is added first, so it already exists when the haptics manager joins
            // the node.
            managers->AddComponent<SaveManager>();
            managers->AddComponent<HapticsManager>();
        });
    }
    // Each call loads the scene anew and returns the manager of that load, so a test must use the
    // newest reference.
    HapticsManager& Load() {
        EXPECT_TRUE(engine.LoadSceneNow("s"));
        engine.RunFrame(0.0f);
        return *HapticsManager::Instance();
    }

    // The folder comes before the engine because the engine's settings read its path during
    // construction.
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    std::vector<RecordingHaptics::Felt> rumbles;
};

TEST_F(HapticsManagerTest, OnWithoutARecordOffSilencesAndTheSwitchIsSavedAndRestored) {
    HapticsManager& haptics = Load();
    EXPECT_TRUE(haptics.IsVibrationOn());
    haptics.Play(HapticPulse{0.4f, 30});
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles[0].milliseconds, 30);

    haptics.SetVibrationOn(false);
    // This pulse must be dropped, so the count stays at the 1 left by the first pulse.
    haptics.Play(HapticPulse{0.8f, 250});
    EXPECT_EQ(rumbles.size(), 1u);
    engine.SetPaused(true);  // the save manager writes
    const auto saved = engine.Data().Read(std::string(SaveManager::kFileName));
    ASSERT_TRUE(saved);
    // Only this record is searched for, so other content in the file cannot break the check.
    EXPECT_NE(saved->find(R"("haptics_manager":{"is_vibration_on":false})"), std::string::npos) << *saved;
    engine.SetPaused(false);

    EXPECT_FALSE(Load().IsVibrationOn()) << "restored by the next scene";
}

}  // namespace
