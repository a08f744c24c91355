// Audio sources on the silent output: timing follows frame time exactly as it would with a
// device, so a one-shot reports playing for its clip's length and no longer.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

// A clip of exactly `seconds` at 1000 frames per second (so lengths are exact).
std::shared_ptr<AudioClip> ClipOf(float seconds) {
    engine::PcmSound pcm;
    pcm.sampleRate = 1000;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000.0f + 0.5f), 0);
    return AudioClip::FromPcm("test", std::move(pcm));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto out = std::make_unique<engine::SilentAudioOutput>();
        output = out.get();
        audio = engine.AddSystem(std::make_unique<AudioSystem>(std::move(out)));
        engine.RunFrame(0.1f);  // time no longer starts at zero, as in a running game
    }

    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "player") {
        auto* s = engine.GetScene().CreateNode(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }

    // Runs frames of `dt` and returns, per frame, whether the source reported playing after it.
    std::vector<bool> Frames(AudioSource* s, int count, float dt) {
        std::vector<bool> out;
        for (int i = 0; i < count; ++i) {
            engine.RunFrame(dt);
            out.push_back(s->IsPlaying());
        }
        return out;
    }

    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::SilentAudioOutput* output = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, OneShotTimingFollowsFrameTime) {
    struct Case {
        const char* what;
        float length, startAt, delay;
        int frames;                  // of 0.1 s each
        std::vector<bool> playing;   // after each frame
    };
    const Case cases[] = {
        // 0.5 s clip: elapsed 0.1 .. 0.4 playing, 0.5 over.
        {"whole clip", 0.5f, 0.0f, 0.0f, 6, {true, true, true, true, false, false}},
        // Starting 0.3 s in leaves 0.2 s.
        {"start position", 0.5f, 0.3f, 0.0f, 3, {true, false, false}},
        // Delayed 0.3 s: playing (scheduled) throughout the delay, then the 0.2 s clip.
        {"delayed", 0.2f, 0.0f, 0.3f, 6, {true, true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource(ClipOf(c.length));
        s->time = c.startAt;
        if (c.delay > 0.0f) s->PlayDelayed(c.delay);
        else s->Play();
        EXPECT_TRUE(s->IsPlaying()) << c.what;
        EXPECT_EQ(Frames(s, c.frames, 0.1f), c.playing) << c.what;
        EXPECT_EQ(audio->PlayingCount(), 0) << c.what;
        EXPECT_EQ(output->ActiveVoices(), 0) << c.what << ": the voice is released when the clip ends";
        s->GetNode()->Destroy();
        engine.RunFrame(0.0f);
    }
}

TEST_F(AudioSourceTest, TheSameClipLastsTheSameWhateverTheFrameRate) {
    // 0.25 s at 60 frames per second: 15 frames cover 0.25 s, so frame 15 is the first not playing.
    AudioSource* s = MakeSource(ClipOf(0.25f));
    s->Play();
    const auto at60 = Frames(s, 16, 1.0f / 60.0f);
    EXPECT_TRUE(at60[13]);
    EXPECT_FALSE(at60[14]);
    s->Play();
    const auto at10 = Frames(s, 3, 0.1f);
    EXPECT_EQ(at10, (std::vector<bool>{true, true, false}));
}

TEST_F(AudioSourceTest, DelayedSoundReachesTheOutputOnlyWhenItsTimeComes) {
    AudioSource* s = MakeSource(ClipOf(1.0f));
    s->PlayDelayed(0.25f);
    EXPECT_EQ(output->ActiveVoices(), 0);
    engine.RunFrame(0.2f);
    EXPECT_EQ(output->ActiveVoices(), 0);
    engine.RunFrame(0.1f);
    EXPECT_EQ(output->ActiveVoices(), 1);
    EXPECT_TRUE(s->IsPlaying());
}

// A sound of the play follows game time: while it stands still its voice is held and its time
// does not run out; a real-time sound (a button click, the music) goes on meanwhile.
TEST_F(AudioSourceTest, AGameTimeSoundIsHeldWhileGameTimeStandsStillAndEndsOnItsOwnTimeline) {
    AudioSource* game = MakeSource(ClipOf(0.3f), "game");
    game->followsGameTime = true;
    AudioSource* real = MakeSource(ClipOf(0.3f), "real");
    game->Play();
    real->Play();
    engine.RunFrame(0.1f);
    EXPECT_EQ(output->ActiveVoices(), 2);

    engine.SetTimeScale(0.0f);
    EXPECT_EQ(Frames(game, 10, 0.1f), std::vector<bool>(10, true)) << "one second held";
    EXPECT_FALSE(real->IsPlaying());
    EXPECT_EQ(output->PausedVoices(), 1);
    AudioSource* late = MakeSource(ClipOf(0.3f), "late");
    late->followsGameTime = true;
    late->PlayDelayed(0.0f);  // played while game time stands still: waits for it
    engine.RunFrame(0.1f);
    EXPECT_EQ(output->ActiveVoices(), 1) << "only the held voice";

    engine.SetTimeScale(1.0f);
    engine.RunFrame(0.1f);  // the scale applies in this frame: 0.1 more of the held clip
    EXPECT_EQ(output->PausedVoices(), 0);
    EXPECT_EQ(output->ActiveVoices(), 2) << "held voice resumed, the late one started";
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_EQ(Frames(game, 2, 0.1f), (std::vector<bool>{false, false})) << "0.3 s of game time in all";
}

// In the background every voice is held, the music and the game's sounds alike, and nothing runs
// out meanwhile; coming back lets go of all but what game time still holds (a popup's pause).
TEST_F(AudioSourceTest, WhileTheAppIsPausedEveryVoiceIsHeldAndGoesOnWhenItReturns) {
    AudioSource* game = MakeSource(ClipOf(0.3f), "game");
    game->followsGameTime = true;
    AudioSource* music = MakeSource(ClipOf(0.3f), "music");
    music->loop = true;
    AudioSource* click = MakeSource(ClipOf(0.3f), "click");
    game->Play();
    music->Play();
    click->Play();
    engine.RunFrame(0.1f);
    ASSERT_EQ(output->ActiveVoices(), 3);

    engine.SetPaused(true);
    EXPECT_EQ(output->PausedVoices(), 3);
    AudioSource* late = MakeSource(ClipOf(0.3f), "late");
    late->Play();  // a sound played as the app leaves waits for it to come back
    EXPECT_EQ(output->ActiveVoices(), 3);
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_TRUE(click->IsPlaying()) << "ten seconds away use none of its 0.2 s left";
    EXPECT_EQ(output->PausedVoices(), 3);

    engine.SetTimeScale(0.0f);  // a popup came up as the app returned: game time stands still
    engine.SetPaused(false);
    engine.RunFrame(0.1f);
    EXPECT_EQ(output->PausedVoices(), 1) << "only the game's sound stays held";
    EXPECT_EQ(output->ActiveVoices(), 4) << "the late one started";
    EXPECT_EQ(Frames(click, 2, 0.1f), (std::vector<bool>{false, false})) << "0.3 s of real time in all";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(game->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndEveryWayOfEndingReleasesTheVoice) {
    AudioSource* a = MakeSource(ClipOf(0.1f), "a");
    AudioSource* b = MakeSource(ClipOf(0.1f), "b");
    AudioSource* c = MakeSource(ClipOf(0.1f), "c");
    for (AudioSource* s : {a, b, c}) {
        s->loop = true;
        s->Play();
    }
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.1f);
    EXPECT_EQ(audio->PlayingCount(), 3);
    EXPECT_EQ(output->ActiveVoices(), 3);

    a->Stop();
    EXPECT_FALSE(a->IsPlaying());
    b->GetNode()->SetActive(false);
    EXPECT_FALSE(b->IsPlaying());
    c->GetNode()->Destroy();
    engine.RunFrame(0.1f);
    EXPECT_EQ(audio->PlayingCount(), 0);
    EXPECT_EQ(output->ActiveVoices(), 0);
    EXPECT_EQ(audio->PeakPlayingCount(), 3);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
    AudioSource* s = MakeSource(ClipOf(0.3f));
    s->Play();
    engine.RunFrame(0.2f);
    s->Play();  // 0.3 s from now, not 0.1 s
    engine.RunFrame(0.2f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(output->ActiveVoices(), 1);
    engine.RunFrame(0.1f);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, NothingToPlayReportsNotPlaying) {
    engine::LogCapture log;
    AudioSource* noClip = MakeSource(nullptr);
    noClip->Play();
    EXPECT_FALSE(noClip->IsPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no clip"), 1);

    AudioSource* pastEnd = MakeSource(ClipOf(0.2f));
    pastEnd->time = 0.2f;
    pastEnd->Play();
    EXPECT_FALSE(pastEnd->IsPlaying());

    AudioSource* off = MakeSource(ClipOf(0.2f));
    off->GetNode()->SetActive(false);
    off->Play();
    EXPECT_FALSE(off->IsPlaying());
    EXPECT_EQ(output->ActiveVoices(), 0);
}

TEST(AudioSourceWithoutSystem, KeepsTheSameTiming) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    auto* s = engine.GetScene().CreateNode("p")->AddComponent<AudioSource>();
    s->clip = ClipOf(0.2f);
    s->Play();
    engine.RunFrame(0.1f);
    EXPECT_TRUE(s->IsPlaying());
    engine.RunFrame(0.1f);
    EXPECT_FALSE(s->IsPlaying());
}

TEST(AudioSystemCreate, HeadlessIsSilentWithoutAWarning) {
    engine::LogCapture log;
    auto audio = AudioSystem::Create(false);
    EXPECT_FALSE(audio->Audible());
    EXPECT_EQ(audio->Output().Name(), "silent");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}
