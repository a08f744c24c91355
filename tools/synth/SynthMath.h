#pragma once
// The sound synthesiser's building blocks: pure functions over float sample buffers in -1..1.
// Everything is deterministic (no clock, no system random), so a build makes the same files
// every time.

#include <cstdint>
#include <vector>

#include "platform/audio/WavCodec.h"

namespace synth {

// Interleaved float samples at a fixed rate.
struct Buffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> data;

    std::size_t Frames() const { return data.size() / static_cast<std::size_t>(channels); }
};

Buffer MakeBuffer(int sampleRate, int channels, double seconds);

// Equal-tempered pitch: MIDI note 69 is A4 = 440 Hz.
double NoteFrequency(int midiNote);

// Wave shapes of phase in cycles (any real number); each has a peak of 1.
double Sine(double phase);
double Triangle(double phase);

// Amplitude envelope at `t` seconds after a note's start: a linear rise over `attack`, then an
// exponential fall with time constant `decay`, and a linear release to exactly 0 over the last
// `release` seconds before `length`. Zero outside 0..length.
double Envelope(double t, double attack, double decay, double release, double length);

// One note: a sum of harmonics (amplitudes of harmonic 1, 2, ...) with a pitch glide from
// `frequency` to `endFrequency` over its length, shaped by Envelope.
struct Note {
    double start = 0.0;          // seconds into the buffer
    double length = 0.1;         // seconds
    double frequency = 440.0;    // Hz at the start
    double endFrequency = 0.0;   // Hz at the end; 0: no glide
    double gain = 1.0;
    double attack = 0.005, decay = 1.0, release = 0.01;
    std::vector<double> harmonics = {1.0};
    bool triangle = false;       // triangle instead of sine partials
    double pan = 0.0;            // -1 left .. +1 right (stereo buffers)
};

// Adds a note into the buffer. With `wrap`, samples past the end continue at the start, so a
// buffer meant to loop stays continuous across its seam.
void AddNote(Buffer& buffer, const Note& note, bool wrap = false);

// Deterministic white noise burst (a fixed linear congruential sequence) with a decay envelope.
void AddNoise(Buffer& buffer, double start, double length, double gain, double decay, std::uint32_t seed);

// One-pole low-pass filter, cutoff in Hz. With `wrap` the filter is run twice around the buffer
// so its state at the seam matches a buffer that repeats.
void LowPass(Buffer& buffer, double cutoffHz, bool wrap = false);

// Largest absolute sample.
double Peak(const Buffer& buffer);
// Scales so the peak becomes `peak` (0..1); a silent buffer is left alone.
void Normalize(Buffer& buffer, double peak);
// Converts to 16-bit PCM, rounding and clamping to the sample range.
engine::PcmSound ToPcm(const Buffer& buffer);

}  // namespace synth
