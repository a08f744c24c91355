// The sound manager on the silent audio output: switches from the saved record, start-up loops,
// one player node per play, one-shots removed in the first frame after they end, stopping by id
// and by kind, and button sounds.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/ButtonSound.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "tests/support/TempDir.h"

namespace {

using engine::LogLevel;
using Quarrytone::ButtonSound;
using Quarrytone::SaveManager;
using Quarrytone::SoundInfo;
using Quarrytone::SoundManager;
using Quarrytone::SoundType;

// A clip of exactly `seconds` at 1000 frames per second.
std::shared_ptr<engine::AudioClip> ClipOf(float seconds) {
    engine::PcmSound pcm;
    pcm.sampleRate = 1000;
    // Adding a half before the cut to a whole number rounds to the nearest frame: 0.3 s gives
    // about 300.5 and so 300 samples. Without it a product just under 300 would lose a frame. The
    // samples are all zero, as only the length matters.
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000.0f + 0.5f), 0);
    return engine::AudioClip::FromPcm("test", std::move(pcm));
}

// Registers a scene with a save manager and five sounds, but loads nothing until Start is called.
// A test can therefore choose the saved record and the button first.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        engine.AddSystem(engine::AudioSystem::CreateSilent());
        // The builder runs when the scene is loaded, so it sees the value withButton has at that
        // time, not at construction.
        engine.RegisterScene("Main", [this](engine::Scene& scene) {
            // Created ahead of the sound manager so its creation step comes first and the saved
            // switches can be read.
            scene.CreateNode("save-manager")->AddComponent<SaveManager>();
            auto* sounds = scene.CreateNode("sound-manager")->AddComponent<SoundManager>();
            // The two entries marked true start by themselves as loops. One is music and one an
            // effect, and "jingle" is music that does not loop, so tests can tell sound kind apart
            // from looping.
            sounds->soundInfos = {
                SoundInfo{"music", ClipOf(2.0f), SoundType::Music, true, 0.5f},
                SoundInfo{"ambience", ClipOf(2.0f), SoundType::SoundEffect, true, 1.0f},
                SoundInfo{"ball-out", ClipOf(0.3f), SoundType::SoundEffect, false, 0.8f},
                SoundInfo{"level-complete", ClipOf(0.3f), SoundType::SoundEffect, false, 1.0f},
                SoundInfo{"jingle", ClipOf(0.3f), SoundType::Music, false, 1.0f},
            };
            if (withButton) {
                engine::Node* node = scene.CreateNode("menu-button");
                button = node->AddComponent<engine::Button>();
                node->AddComponent<ButtonSound>()->soundId = "ball-out";
            }
        });
    }

    // Loads the scene and runs its first frame (the scene-start step).
    SoundManager* Start(const std::string& saved = {}) {
        // With no text given no file is written, which is a first run. The unnamed stream closes
        // at the end of this statement, so the file is complete before the scene loads.
        if (!saved.empty()) std::ofstream(dir.Path() / "save.json") << saved;
        EXPECT_TRUE(engine.LoadSceneNow("Main"));
        // Frames of 0.125 s are exact in binary, so adding them up brings no rounding error into
        // the timing tests.
        engine.RunFrame(0.125f);
        return SoundManager::Instance();
    }

    // Names of the player nodes under the manager, in order.
    std::vector<std::string> Players() {
        std::vector<std::string> names;
        for (engine::Node* child : SoundManager::Instance()->GetNode()->Children()) {
            // A stopped sound's node can still be listed as a child until it is really removed, so
            // nodes already being destroyed are left out.
            if (!child->IsDestroying()) names.push_back(child->Name());
        }
        return names;
    }
    static std::vector<std::string> Ids(const std::vector<Quarrytone::PlayingSound>& list) {
        std::vector<std::string> ids;
        for (const auto& sound : list) ids.push_back(sound.soundInfo.id);
        return ids;
    }

    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::LogCapture log;
    bool withButton = false;
    engine::Button* button = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(SoundManagerTest, FirstRunHasBothSwitchesOnAndStartsTheStartUpLoops) {
    SoundManager* sounds = Start();
    EXPECT_TRUE(sounds->IsMusicOn());
    EXPECT_TRUE(sounds->IsSoundEffectsOn());
    // Start-up loops are kept only in the looping list, and the list of one-shots stays empty.
    EXPECT_EQ(Ids(sounds->loopingAudioSources), (Names{"music", "ambience"}));
    EXPECT_TRUE(sounds->playingAudioSources.empty());
    EXPECT_EQ(Players(), (Names{"sound_music", "sound_ambience"}));
    engine::AudioSource* music = sounds->loopingAudioSources[0].audioSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    // Loops outlast their clip and are never swept.
    for (int i = 0; i < 40; ++i) engine.RunFrame(0.125f);
    // The 40 frames make 5 s, more than twice the 2 s clip, so a source that did not loop would
    // have stopped.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Players().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, MusicSavedOffStartsNoLoopUntilSwitchedOnAndOnlyOnce) {
    SoundManager* sounds = Start(R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})");
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_EQ(Players(), (Names{"sound_ambience"}));
    // A play of a kind that is switched off creates no node at all, rather than a silent one.
    sounds->Play("jingle");
    EXPECT_EQ(Players(), (Names{"sound_ambience"}));

    sounds->SetSoundTypeOnOff(SoundType::Music, true);
    // Ambience started with the scene and music is appended now, so the order differs from a first
    // run and the music is at index 1.
    EXPECT_EQ(Ids(sounds->loopingAudioSources), (Names{"ambience", "music"}));
    EXPECT_TRUE(sounds->loopingAudioSources[1].audioSource->loop);
    // Switching on what is already on must not start a second copy of the loop.
    sounds->SetSoundTypeOnOff(SoundType::Music, true);
    EXPECT_EQ(sounds->loopingAudioSources.size(), 2u);
}

TEST_F(SoundManagerTest, AMissingSavedSwitchReadsAsOff) {
    // A record that lacks a key gives off for that switch, whereas having no record at all gives
    // on for both.
    SoundManager* sounds = Start(R"({"sound_manager":{"is_music_on":true}})");
    EXPECT_TRUE(sounds->IsMusicOn());
    EXPECT_FALSE(sounds->IsSoundEffectsOn());
    EXPECT_EQ(Players(), (Names{"sound_music"}));
}

TEST_F(SoundManagerTest, SwitchingEffectsOffStopsThemAtOnceAndSilencesLaterPlays) {
    SoundManager* sounds = Start();
    sounds->Play("ball-out");
    // Fetched before the switch, because the list drops its entry then, and read again before any
    // frame runs.
    engine::AudioSource* ballOut = sounds->playingAudioSources.at(0).audioSource.Get();
    sounds->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    EXPECT_FALSE(ballOut->IsPlaying());
    EXPECT_TRUE(sounds->playingAudioSources.empty());
    // Loops of the same kind stop as well, so only the music is left.
    EXPECT_EQ(Ids(sounds->loopingAudioSources), (Names{"music"}));
    EXPECT_EQ(Players(), (Names{"sound_music"}));

    // A play made while the kind is off is dropped and not kept for later, so switching on again
    // brings back only the start-up loop.
    sounds->Play("level-complete");
    EXPECT_TRUE(sounds->playingAudioSources.empty());
    sounds->SetSoundTypeOnOff(SoundType::SoundEffect, true);
    // The start-up loop comes back; the cut-off one-shot does not.
    EXPECT_EQ(Ids(sounds->loopingAudioSources), (Names{"music", "ambience"}));
    sounds->Play("level-complete");
    EXPECT_EQ(Ids(sounds->playingAudioSources), (Names{"level-complete"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, MusicOffStopsOneShotMusicAsWellAsTheLoops) {
    SoundManager* sounds = Start();
    // Stored with the one-shots although it is music. The switch must go through both lists and
    // select by kind.
    sounds->Play("jingle");
    sounds->SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_EQ(Players(), (Names{"sound_ambience"}));
    EXPECT_TRUE(sounds->playingAudioSources.empty());
}

TEST_F(SoundManagerTest, EachPlayGetsItsOwnNodeAndOneShotsGoTheFrameAfterTheyEnd) {
    SoundManager* sounds = Start();
    // Both loops are stopped so that the node and voice counts below include the three plays
    // alone.
    sounds->Stop("music");
    sounds->Stop("ambience");
    for (int i = 0; i < 3; ++i) sounds->Play("ball-out");
    EXPECT_EQ(Players(), (Names{"sound_ball-out", "sound_ball-out", "sound_ball-out"}));
    EXPECT_EQ(engine::AudioSystem::Of(engine)->PlayingCount(), 3);

    // The 0.3 s clip ends 0.3 s after the play: still playing in the frames at +0.125 and +0.25,
    // finished at +0.375, where its node is removed.
    engine.RunFrame(0.125f);
    engine.RunFrame(0.125f);
    EXPECT_EQ(Players().size(), 3u);
    engine.RunFrame(0.125f);
    EXPECT_EQ(Players(), Names{});
    EXPECT_TRUE(sounds->playingAudioSources.empty());
    // Unlike Players, this count includes nodes still being destroyed, so 0 shows that they are
    // really gone.
    EXPECT_EQ(sounds->GetNode()->ChildCount(), 0u);
}

TEST_F(SoundManagerTest, APitchedPlayTakesItsStepsClipAndAVoiceLimitStopsTheOldestPlaying) {
    SoundManager* sounds = Start();
    // A reference into the manager's own table, so the changes below take effect for later plays.
    // Adding or removing entries would make it invalid.
    SoundInfo& pop = sounds->soundInfos[2];  // "ball-out", 0.3 s
    pop.pitchedClips = {ClipOf(0.25f), ClipOf(0.2f)};
    pop.maxVoices = 3;
    const auto clipOf = [&](std::size_t i) { return sounds->playingAudioSources.at(i).audioSource->clip; };

    // Steps 0, 1, 2, and past the last: the clip itself, then the pitched ones, the last kept.
    for (int step = 0; step < 4; ++step) sounds->PlayPitched("ball-out", step);
    ASSERT_EQ(sounds->playingAudioSources.size(), 3u);
    // The fourth play stopped the oldest (step 0); steps 1, 2 and 2 again play.
    EXPECT_EQ(clipOf(0), pop.pitchedClips[0]);
    EXPECT_EQ(clipOf(1), pop.pitchedClips[1]);
    EXPECT_EQ(clipOf(2), pop.pitchedClips[1]);
    EXPECT_EQ(engine::AudioSystem::Of(engine)->PlayingCount(), 2 + 3);  // the two start-up loops and three pops
    EXPECT_EQ(Players().size(), 2u + 3u);

    // Another sound is not limited by it, and a finished pop leaves room without stopping one.
    sounds->Play("level-complete");
    // Three pops plus this one. The limit of 3 counts voices of the same id and not the whole
    // list.
    EXPECT_EQ(sounds->playingAudioSources.size(), 4u);
    engine.RunFrame(0.21f);  // the 0.2 s pops have ended, the 0.25 s one plays on
    // Only the 0.25 s pop still plays, so this makes two voices of three allowed and nothing is
    // stopped. Had the ended ones been counted, the first entry would have been cut off here.
    sounds->PlayPitched("ball-out", 1);
    EXPECT_EQ(sounds->playingAudioSources.at(0).audioSource->clip, pop.pitchedClips[0]);
    EXPECT_TRUE(sounds->playingAudioSources.at(0).audioSource->IsPlaying());
}

TEST_F(SoundManagerTest, ADelayedPlayLastsItsDelayPlusItsClip) {
    SoundManager* sounds = Start();
    // The wait counts as part of the play: a sweep going by the 0.3 s clip alone would remove the
    // node before it was heard.
    sounds->Play("ball-out", false, 0.5f);
    engine::AudioSource* source = sounds->playingAudioSources.at(0).audioSource.Get();
    // Ends at +0.8 s: present after the frames up to +0.75, gone after the one at +0.875.
    for (int i = 0; i < 6; ++i) engine.RunFrame(0.125f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(sounds->playingAudioSources.size(), 1u);
    engine.RunFrame(0.125f);
    EXPECT_TRUE(sounds->playingAudioSources.empty());
}

TEST_F(SoundManagerTest, StopByIdReachesOneShotsAndLoopsAndUnknownIdsAreReported) {
    SoundManager* sounds = Start();
    // The id is now in both lists at once, and a single Stop has to clear the two of them.
    sounds->Play("music");  // a one-shot of a sound that also loops
    sounds->Play("ball-out");
    sounds->Stop("music");
    EXPECT_EQ(Ids(sounds->playingAudioSources), (Names{"ball-out"}));
    EXPECT_EQ(Ids(sounds->loopingAudioSources), (Names{"ambience"}));
    EXPECT_EQ(Players(), (Names{"sound_ambience", "sound_ball-out"}));

    // Ids are matched by exact case, so this is an unknown sound and Play logs an error. Stop with
    // an unknown id logs nothing, which is why the total stays at 1.
    sounds->Play("Ball-Out");
    sounds->Stop("nothing");
    EXPECT_EQ(log.Count(LogLevel::Error, "[SoundManager] There is no Sound Info with the given id: Ball-Out"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Players().size(), 2u);
}

TEST_F(SoundManagerTest, TheSwitchesGoIntoTheSaveFile) {
    SoundManager* sounds = Start();
    sounds->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    // The file is read back only after the pause. It is compared as exact text, so key order and
    // the absence of spaces matter too.
    engine.SetPaused(true);
    EXPECT_EQ(engine.Data().Read("save.json"),
              R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false}})");
}

TEST_F(SoundManagerTest, AButtonSoundPlaysThroughTheManager) {
    // Has to be set before Start, since the scene builder reads it while loading.
    withButton = true;
    SoundManager* sounds = Start();
    button->Click();
    EXPECT_EQ(Ids(sounds->playingAudioSources), (Names{"ball-out"}));
}

// Builds its own engine with neither a save manager nor an audio system. No frame is run, so both
// switches must already be set once loading is done.
TEST(SoundManagerWithoutSavesTest, StartsWithBothSwitchesOnAndOneWarning) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::LogCapture log;
    engine.RegisterScene("Main", [](engine::Scene& scene) {
        scene.CreateNode("sound-manager")->AddComponent<SoundManager>();
    });
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    SoundManager* sounds = SoundManager::Instance();
    EXPECT_TRUE(sounds->IsMusicOn());
    EXPECT_TRUE(sounds->IsSoundEffectsOn());
    // The text is only the part of the warning that names the absent type. The line count after it
    // shows that nothing else was logged.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Quarrytone.SaveManager"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The button has to check for a manager without asking for the instance, as that would log a
// warning when there is none.
TEST(ButtonSoundTest, WithoutASoundManagerAClickPlaysNothingAndLogsNothing) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::LogCapture log;
    engine::Button* button = nullptr;
    engine.RegisterScene("Menu", [&](engine::Scene& scene) {
        engine::Node* node = scene.CreateNode("start-button");
        button = node->AddComponent<engine::Button>();
        node->AddComponent<ButtonSound>()->soundId = "ball-out";
    });
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    engine.RunFrame(0.1f);
    // Taken before the click so that a player node added anywhere in the scene shows up as a
    // difference, whatever its name.
    const std::size_t nodesBefore = engine.GetScene().NodeCount();
    button->Click();
    engine.RunFrame(0.1f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(engine.GetScene().NodeCount(), nodesBefore);
    EXPECT_EQ(engine.GetScene().FindNode("sound_ball-out"), nullptr);
}

}  // namespace
