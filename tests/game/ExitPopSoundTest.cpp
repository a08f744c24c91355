// The exit pop in the game scene, headless with silent audio: balls leaving in a quick run play
// "ball-out" a step higher each, with a few voices at once at most; after a pause the next ball
// starts at the clip's own pitch again.

#include <vector>

#include "framework/SoundManager.h"
#include "game/Sphere.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using Quarrytone::SoundManager;
using testsupport::GameRun;

TEST(ExitPopSoundTest, AQuickRunOfExitsClimbsThePopsPitchesWithAFewVoicesAtMost) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(1);
    auto& game = run.Game();
    SoundManager* sounds = SoundManager::Instance();
    const Quarrytone::SoundInfo* pop = nullptr;
    for (const auto& info : sounds->soundInfos) {
        if (info.id == "ball-out") pop = &info;
    }
    ASSERT_NE(pop, nullptr);
    ASSERT_GE(pop->pitchedClips.size(), 4u);
    ASSERT_GT(pop->maxVoices, 0);

    // The clip each playing pop plays, as its step (0: the clip itself).
    auto steps = [&] {
        std::vector<int> out;
        for (const auto& playing : sounds->playingAudioSources) {
            if (playing.soundInfo.id != "ball-out" || !playing.audioSource || !playing.audioSource->IsPlaying()) continue;
            int step = -1;
            if (playing.audioSource->clip == pop->audioClip) step = 0;
            for (std::size_t k = 0; k < pop->pitchedClips.size(); ++k) {
                if (playing.audioSource->clip == pop->pitchedClips[k]) step = static_cast<int>(k) + 1;
            }
            out.push_back(step);
        }
        return out;
    };

    // Five balls, one a frame: the last maxVoices of them sound, on rising steps.
    std::vector<Quarrytone::Tumblewick::Sphere*> balls;
    for (const auto& s : game.activeSpheres) balls.push_back(s.Get());
    ASSERT_GE(balls.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        game.OnSphereExitedLevel(*balls[static_cast<std::size_t>(i)]);
        run.Frames(1);
    }
    std::vector<int> expected;
    for (int step = 5 - pop->maxVoices; step < 5; ++step) expected.push_back(step);
    EXPECT_EQ(steps(), expected);

    // After a pause the next ball pops at the bottom step.
    run.Frames(60);
    game.OnSphereExitedLevel(*balls[5]);
    EXPECT_EQ(steps(), std::vector<int>{0});
}

}  // namespace
