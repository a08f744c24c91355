// The SDL_mixer output on SDL's "dummy" audio driver (no sound card needed): voices on channels,
// running out of channels, and falling back to silence when no device opens.
//
// The dummy driver plays in real time: a voice on it ends after its length of wall-clock time and
// frees its channel, however far the test has got. Tests that count channels therefore pause the
// device first (PausedDevice), so that no voice can end by itself and the counts do not depend on
// how fast the machine runs the test.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

using engine::AudioClip;
using engine::MixerAudioOutput;

namespace {

std::shared_ptr<AudioClip> Tone(float seconds, int channels = 1) {
    engine::PcmSound pcm;
    pcm.sampleRate = 22050;
    pcm.channels = channels;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 22050.0f) * static_cast<std::size_t>(channels), 1000);
    return AudioClip::FromPcm("tone", std::move(pcm));
}

// Selects an SDL audio driver for one test.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { SDL_setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { SDL_setenv("SDL_AUDIODRIVER", "", 1); }
};

// Pauses every open playback device while it lives. SDL then feeds the device silence without
// calling the mixer, so no channel advances: a voice holds its channel until it is stopped. SDL 2
// numbers open devices from 1 (at most 16 of them); the mixer opens one.
class PausedDevice {
public:
    PausedDevice() {
        for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_PLAYING) continue;
            SDL_PauseAudioDevice(id, 1);
            paused_.push_back(id);
        }
        SDL_ClearError();  // the ids that are not open set one
        EXPECT_EQ(paused_.size(), 1u) << "expected the mixer's one playing device";
    }
    ~PausedDevice() {
        for (SDL_AudioDeviceID id : paused_) SDL_PauseAudioDevice(id, 0);
    }
    PausedDevice(const PausedDevice&) = delete;
    PausedDevice& operator=(const PausedDevice&) = delete;

private:
    std::vector<SDL_AudioDeviceID> paused_;
};

std::unique_ptr<MixerAudioOutput> OpenDummy(int channels) {
    std::string error;
    auto out = MixerAudioOutput::Open(channels, error);
    if (!out) ADD_FAILURE() << "the dummy audio driver did not open: " << error;
    return out;
}

}  // namespace

TEST(MixerAudioOutput, RunningOutOfChannelsSkipsTheSoundAndAStoppedVoiceFreesItsChannel) {
    AudioDriver driver("dummy");
    auto out = OpenDummy(2);
    if (!out) return;
    PausedDevice paused;  // the 2 s clip holds its channels however slowly this runs
    EXPECT_EQ(out->ChannelCount(), 2);
    auto clip = Tone(2.0f);
    const int a = out->Start(clip, 0.0f, true, 1.0f);
    const int b = out->Start(clip, 0.5f, false, 0.5f);  // from an offset: a view on the same chunk
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(out->Start(clip, 0.0f, false, 1.0f), -1);
    EXPECT_EQ(out->CachedClipCount(), 1u);

    out->Stop(a);
    out->Stop(a);  // twice is harmless
    const int c = out->Start(clip, 0.0f, false, 1.0f);
    EXPECT_GE(c, 0);
    // Stopping the old voice must not cut the new one on the reused channel.
    out->Stop(a);
    EXPECT_EQ(out->Start(clip, 0.0f, false, 1.0f), -1);
    EXPECT_EQ(out->Start(clip, 2.0f, false, 1.0f), -1) << "an offset at the end plays nothing";
}

TEST(MixerAudioOutput, AClipThatIsGoneIsReleased) {
    AudioDriver driver("dummy");
    auto out = OpenDummy(4);
    if (!out) return;
    {
        auto clip = Tone(0.1f, 2);
        const int v = out->Start(clip, 0.0f, false, 1.0f);
        ASSERT_GE(v, 0);
        out->Stop(v);
    }
    out->Start(Tone(0.1f), 0.0f, false, 1.0f);  // the next conversion drops the first clip's
    EXPECT_EQ(out->CachedClipCount(), 1u);
}

TEST(AudioSystemCreate, WithADeviceSoundsPlayOnTheMixerAndDropsKeepTheirTiming) {
    AudioDriver driver("dummy");
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    auto* audio = engine.AddSystem(engine::AudioSystem::Create(true));
    ASSERT_TRUE(audio->Audible());
    // No tone may end on the device while the 70 sources start (creating them takes a while under
    // the sanitizers on a busy machine): the drops must be the 6 beyond the 64 channels.
    PausedDevice paused;
    engine::LogCapture log;
    // More one-shots at once than the 64 channels: the extra ones are silent but report playing.
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 70; ++i) {
        auto* s = engine.GetScene().CreateNode("s")->AddComponent<engine::AudioSource>();
        s->clip = Tone(0.3f);
        s->Play();
        sources.push_back(s);
    }
    EXPECT_EQ(audio->DroppedCount(), 6);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Out of mixer channels"), 1);
    EXPECT_EQ(audio->PlayingCount(), 70);
    engine.RunFrame(0.2f);
    EXPECT_TRUE(sources.back()->IsPlaying());
    engine.RunFrame(0.2f);
    EXPECT_EQ(audio->PlayingCount(), 0);
    // The channels are free again.
    sources[0]->Play();
    EXPECT_EQ(audio->DroppedCount(), 6);
}

TEST(AudioSystemCreate, NoDeviceGivesOneWarningAndSilentPlay) {
    AudioDriver driver("no-such-driver");
    engine::LogCapture log;
    auto audio = engine::AudioSystem::Create(true);
    EXPECT_FALSE(audio->Audible());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "sounds play silently"), 1);
}
