// Pitch by resampling: a clip played higher is as much shorter, keeps its channels apart, and an
// output without a playback-rate control (the silent one here, SDL_mixer on a device) times it
// by its own length.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PcmPitch.h"
#include "platform/core/Engine.h"
#include "tests/support/TempDir.h"

namespace {

// `seconds` of a sine of `hz` on the left channel and of 2 * hz on the right, at 8000 Hz.
engine::PcmSound Tone(double hz, double seconds) {
    engine::PcmSound pcm;
    pcm.sampleRate = 8000;
    pcm.channels = 2;
    const auto frames = static_cast<std::size_t>(seconds * pcm.sampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / pcm.sampleRate;
        pcm.samples.push_back(static_cast<std::int16_t>(std::lround(20000.0 * std::sin(2.0 * std::numbers::pi * hz * t))));
        pcm.samples.push_back(static_cast<std::int16_t>(std::lround(20000.0 * std::sin(2.0 * std::numbers::pi * 2.0 * hz * t))));
    }
    return pcm;
}

// Upward zero crossings of one channel per second: the channel's frequency.
double Frequency(const engine::PcmSound& pcm, int channel) {
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.FrameCount(); ++i) {
        const auto a = pcm.samples[(i - 1) * 2 + static_cast<std::size_t>(channel)];
        const auto b = pcm.samples[i * 2 + static_cast<std::size_t>(channel)];
        if (a < 0 && b >= 0) ++crossings;
    }
    return crossings / pcm.Seconds();
}

TEST(PcmPitchTest, AShiftRaisesEveryChannelAndShortensTheSoundByTheSameRatio) {
    const engine::PcmSound tone = Tone(200.0, 1.0);
    struct Case {
        double semitones, ratio;
    };
    for (const Case c : {Case{12.0, 2.0}, Case{7.0, 1.4983071}, Case{-12.0, 0.5}, Case{0.0, 1.0}}) {
        SCOPED_TRACE(c.semitones);
        EXPECT_NEAR(engine::SemitoneRatio(c.semitones), c.ratio, 1e-6);
        const engine::PcmSound shifted = engine::Repitch(tone, c.ratio);
        EXPECT_EQ(shifted.sampleRate, tone.sampleRate);
        EXPECT_EQ(shifted.channels, 2);
        EXPECT_NEAR(shifted.Seconds(), 1.0 / c.ratio, 1.0 / tone.sampleRate);
        EXPECT_NEAR(Frequency(shifted, 0), 200.0 * c.ratio, 3.0);
        EXPECT_NEAR(Frequency(shifted, 1), 400.0 * c.ratio, 3.0);
    }
    // Nothing to shift, or no sense in it: the sound as it was.
    EXPECT_EQ(engine::Repitch(tone, 0.0).samples, tone.samples);
    EXPECT_EQ(engine::Repitch(tone, -2.0).samples, tone.samples);
    EXPECT_TRUE(engine::Repitch(engine::PcmSound{}, 2.0).samples.empty());
}

TEST(PcmPitchTest, APitchedClipPlaysForItsOwnLengthOnTheSilentOutput) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine.AddSystem(engine::AudioSystem::CreateSilent());
    const auto clip = engine::AudioClip::FromPcm("pop", Tone(300.0, 0.5));
    const auto octaveUp = clip->Pitched(12.0f);
    EXPECT_NEAR(octaveUp->Length(), 0.25f, 1e-3f);
    EXPECT_NE(octaveUp->Name(), clip->Name());

    auto* source = engine.GetScene().CreateNode("player")->AddComponent<engine::AudioSource>();
    source->clip = octaveUp;
    source->Play();
    engine.RunFrame(0.2f);
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrame(0.1f);  // 0.3 s: past the pitched clip's 0.25 s, short of the original's 0.5 s
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
