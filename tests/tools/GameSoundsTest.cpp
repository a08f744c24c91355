// The synthesised clips: lengths, levels without clipping, no click at the edges, a seamless
// music loop, and the same bytes on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/WavCodec.h"
#include "tools/synth/GameSounds.h"
#include "tools/synth/SynthMath.h"

namespace {

int PeakOf(const engine::PcmSound& s) {
    int peak = 0;
    for (std::int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Largest jump between neighbouring frames of one channel, optionally across the loop seam.
int LargestStep(const engine::PcmSound& s, int channel) {
    int step = 0;
    const std::size_t frames = s.FrameCount();
    const auto ch = static_cast<std::size_t>(s.channels);
    for (std::size_t i = 1; i < frames; ++i)
        step = std::max(step, std::abs(s.samples[i * ch + static_cast<std::size_t>(channel)] -
                                       s.samples[(i - 1) * ch + static_cast<std::size_t>(channel)]));
    return step;
}

}  // namespace

TEST(GameSounds, EachClipHasItsLengthAndLevelWithoutClipping) {
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
        double peakDb;  // normalised peak
        int channels;
    };
    const Case cases[] = {
        {"ball-out.wav", 0.08, 0.16, -6.0, 1},
        {"level-complete.wav", 1.0, 1.4, -3.0, 1},
        {"music.wav", 16.0, 30.0, -6.0, 2},
        {"button-click.wav", 0.02, 0.08, -6.0, 1},
    };
    const auto& all = synth::AllGameSounds();
    ASSERT_EQ(all.size(), std::size(cases));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(all[i].fileName, c.file);
        const engine::PcmSound s = all[i].make();
        EXPECT_EQ(s.sampleRate, synth::kSampleRate) << c.file;
        EXPECT_EQ(s.channels, c.channels) << c.file;
        EXPECT_GE(s.Seconds(), c.minSeconds) << c.file;
        EXPECT_LE(s.Seconds(), c.maxSeconds) << c.file;
        // -6 dBFS is 16422 of 32767; -3 dBFS is 23197. Within one step of rounding.
        const int expectedPeak = static_cast<int>(std::lround(synth::DecibelsToPeak(c.peakDb) * 32767.0));
        EXPECT_NEAR(PeakOf(s), expectedPeak, 1) << c.file;
        // The effects start and end at silence (no click); 1% of full scale allows for rounding.
        if (c.channels == 1) {
            EXPECT_LT(std::abs(s.samples.front()), 330) << c.file;
            EXPECT_LT(std::abs(s.samples.back()), 330) << c.file;
        }
    }
}

TEST(GameSounds, MusicLoopsWithoutASeam) {
    const engine::PcmSound music = synth::MakeMusic();
    const std::size_t frames = music.FrameCount();
    ASSERT_GT(frames, 2u);
    for (int ch = 0; ch < 2; ++ch) {
        const int last = music.samples[(frames - 1) * 2 + static_cast<std::size_t>(ch)];
        const int first = music.samples[static_cast<std::size_t>(ch)];
        // Going from the last frame back to the first is no bigger a jump than the music makes
        // anywhere inside itself.
        EXPECT_LE(std::abs(first - last), LargestStep(music, ch)) << "channel " << ch;
        // ...and the music is not silent at the seam, which would make the test meaningless.
        EXPECT_GT(std::abs(first) + std::abs(last), 0) << "channel " << ch;
    }
}

TEST(GameSounds, RenderingTwiceGivesTheSameBytes) {
    for (const auto& sound : synth::AllGameSounds()) {
        EXPECT_EQ(engine::EncodeWav(sound.make()), engine::EncodeWav(sound.make())) << sound.fileName;
    }
}

TEST(SynthMath, EnvelopeRisesFallsAndEndsAtZero) {
    // attack 0.1 s, decay constant 1 s, release over the last 0.2 s of 1 s.
    EXPECT_DOUBLE_EQ(synth::Envelope(-0.01, 0.1, 1.0, 0.2, 1.0), 0.0);
    EXPECT_NEAR(synth::Envelope(0.05, 0.1, 1.0, 0.2, 1.0), 0.5, 1e-12);
    EXPECT_NEAR(synth::Envelope(0.5, 0.1, 1.0, 0.2, 1.0), std::exp(-0.4), 1e-12);
    // 0.1 s before the end: half-way through the release, exp(-(0.9 - 0.1)) * 0.5.
    EXPECT_NEAR(synth::Envelope(0.9, 0.1, 1.0, 0.2, 1.0), std::exp(-0.8) * 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(synth::Envelope(1.0, 0.1, 1.0, 0.2, 1.0), 0.0);
}

TEST(SynthMath, WrappedNotesContinueAtTheStart) {
    synth::Buffer b = synth::MakeBuffer(1000, 1, 1.0);
    synth::Note n;
    n.start = 0.9;
    n.length = 0.3;
    n.attack = 0.0;
    n.decay = 0.0;
    n.release = 0.0;
    n.frequency = 250.0;  // a quarter cycle per sample: 0, 1, 0, -1, ...
    synth::AddNote(b, n, true);
    EXPECT_NEAR(b.data[901], 1.0f, 1e-5f);
    // Sample 100 after the start wraps to index 0 and 101 to index 1: phase 100 and 101 quarter cycles.
    EXPECT_NEAR(b.data[0], 0.0f, 1e-5f);
    EXPECT_NEAR(b.data[1], 1.0f, 1e-5f);
    EXPECT_NEAR(b.data[199], -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b.data[200], 0.0f);
    synth::Buffer plain = synth::MakeBuffer(1000, 1, 1.0);
    synth::AddNote(plain, n, false);
    EXPECT_FLOAT_EQ(plain.data[1], 0.0f);
}
