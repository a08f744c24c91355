/*
 * Renders notes and noise into an interleaved float buffer and turns the result into 16-bit
 * samples. MakeBuffer sizes a silent buffer, AddNote and AddNoise mix into it by addition, and
 * LowPass, Normalize and ToPcm finish it. Overlapping notes may sum beyond 1 because floats have
 * headroom, so Normalize has to run before ToPcm, which clips. It also belongs after LowPass,
 * since filtering changes the peak.
 */
#include "tools/synth/SynthMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Buffer MakeBuffer(int sampleRate, int channels, double seconds) {
    Buffer b;
    b.sampleRate = sampleRate;
    b.channels = channels;
    // Rounds to whole frames, so 0.12 s at 44100 Hz gives 5292 frames; stereo stores two floats
    // for each.
    const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
    b.data.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    return b;
}

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

double Sine(double phase) { return std::sin(2.0 * std::numbers::pi * phase); }

double Triangle(double phase) {
    // Subtracting the floor also folds negative phases into 0..1: -0.25 becomes 0.75. The wave
    // starts at its trough, -1 at phase 0, and reaches +1 at 0.5.
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double Envelope(double t, double attack, double decay, double release, double length) {
    if (t < 0.0 || t >= length) return 0.0;
    double a = attack > 0.0 && t < attack ? t / attack : 1.0;
    // Decay is counted from the end of the attack, so the max keeps this factor at 1 during the
    // rise. A decay of 0 holds the level steady.
    if (decay > 0.0) a *= std::exp(-std::max(0.0, t - attack) / decay);
    const double untilEnd = length - t;
    // Multiplies rather than replaces, so the release fades from whatever level attack and decay
    // have left, without a jump.
    if (release > 0.0 && untilEnd < release) a *= untilEnd / release;
    return a;
}

void AddNote(Buffer& buffer, const Note& note, bool wrap) {
    const double rate = buffer.sampleRate;
    const std::size_t frames = buffer.Frames();
    if (frames == 0) return;
    const auto first = static_cast<long long>(std::llround(note.start * rate));
    const auto count = static_cast<long long>(std::llround(note.length * rate));
    const double endFrequency = note.endFrequency > 0.0 ? note.endFrequency : note.frequency;
    // Constant-power pan.
    const double angle = (std::clamp(note.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    // The squares of the two gains sum to 1 at any pan; centre gives about 0.707 each. Mono
    // buffers ignore both.
    const double leftGain = std::cos(angle), rightGain = std::sin(angle);
    double phase = 0.0;  // cycles of the fundamental, integrated so a glide stays smooth
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = note.frequency + (endFrequency - note.frequency) * (t / note.length);
        double v = 0.0;
        for (std::size_t h = 0; h < note.harmonics.size(); ++h) {
            // Harmonics are multiples of one shared phase, so they stay locked together through a
            // glide.
            const double p = phase * static_cast<double>(h + 1);
            v += note.harmonics[h] * (note.triangle ? Triangle(p) : Sine(p));
        }
        phase += f / rate;
        v *= note.gain * Envelope(t, note.attack, note.decay, note.release, note.length);
        long long frame = first + i;
        if (frame >= static_cast<long long>(frames)) {
            // Frames only increase, so once one is past the end no later sample can fit.
            if (!wrap) break;
            // In a 24 s loop, a note running from 18 s to 24.6 s has its last 0.6 s added to the
            // opening.
            frame %= static_cast<long long>(frames);
        }
        const std::size_t at = static_cast<std::size_t>(frame) * static_cast<std::size_t>(buffer.channels);
        if (buffer.channels == 1) {
            buffer.data[at] += static_cast<float>(v);
        } else {
            buffer.data[at] += static_cast<float>(v * leftGain);
            buffer.data[at + 1] += static_cast<float>(v * rightGain);
        }
    }
}

void AddNoise(Buffer& buffer, double start, double length, double gain, double decay, std::uint32_t seed) {
    const double rate = buffer.sampleRate;
    const auto first = static_cast<std::size_t>(std::llround(start * rate));
    const auto count = static_cast<std::size_t>(std::llround(length * rate));
    // A zero seed is replaced by 1, so seeds 0 and 1 give the same noise.
    std::uint32_t state = seed ? seed : 1u;
    for (std::size_t i = 0; i < count && first + i < buffer.Frames(); ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 span 0 to just under 2, which the subtraction centres on
        // zero.
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
        const double t = static_cast<double>(i) / rate;
        const double v = white * gain * Envelope(t, 0.0005, decay, 0.002, length);
        for (int c = 0; c < buffer.channels; ++c)
            buffer.data[(first + i) * static_cast<std::size_t>(buffer.channels) + static_cast<std::size_t>(c)] +=
                static_cast<float>(v);
    }
}

void LowPass(Buffer& buffer, double cutoffHz, bool wrap) {
    // Share of the gap to the input closed on each sample; 6000 Hz at 44100 Hz gives about 0.575.
    const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / buffer.sampleRate);
    const std::size_t frames = buffer.Frames();
    const auto channels = static_cast<std::size_t>(buffer.channels);
    for (std::size_t c = 0; c < channels; ++c) {
        double state = 0.0;
        // This pass only reads, so the samples are still filtered just once, below.
        if (wrap) {
            // Warm the filter up on the buffer itself, as if it had already played once.
            for (std::size_t i = 0; i < frames; ++i) state += k * (buffer.data[i * channels + c] - state);
        }
        for (std::size_t i = 0; i < frames; ++i) {
            float& s = buffer.data[i * channels + c];
            state += k * (s - state);
            s = static_cast<float>(state);
        }
    }
}

double Peak(const Buffer& buffer) {
    double peak = 0.0;
    for (float s : buffer.data) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void Normalize(Buffer& buffer, double peak) {
    const double current = Peak(buffer);
    // Silence would otherwise divide by zero.
    if (current <= 0.0) return;
    const double scale = peak / current;
    for (float& s : buffer.data) s = static_cast<float>(s * scale);
}

engine::PcmSound ToPcm(const Buffer& buffer) {
    engine::PcmSound pcm;
    pcm.sampleRate = buffer.sampleRate;
    pcm.channels = buffer.channels;
    pcm.samples.reserve(buffer.data.size());
    for (float s : buffer.data) {
        // Scaling by 32767 keeps full scale symmetric: -1 becomes -32767, and +1 still fits in 16
        // bits.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        pcm.samples.push_back(static_cast<std::int16_t>(v));
    }
    return pcm;
}

}  // namespace synth
