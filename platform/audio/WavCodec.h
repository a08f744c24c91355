#pragma once
// Reading and writing WAV files of uncompressed PCM. Pure functions, no platform code, so the
// build-time sound synthesiser and the engine share one implementation.
// Decoding accepts 8- and 16-bit PCM with one or two channels; anything else is refused with a
// reason. Samples are 16-bit signed, interleaved by channel.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    int sampleRate = 44100;             // frames per second
    int channels = 1;                   // 1 mono, 2 stereo
    std::vector<std::int16_t> samples;  // interleaved; size is frames * channels

    std::size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Duration in seconds.
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

struct WavDecodeResult {
    std::optional<PcmSound> sound;
    std::string error;  // set when sound is empty: what is wrong with the bytes
};

// A complete 16-bit PCM WAV file (RIFF header, "fmt " and "data" chunks).
std::vector<std::uint8_t> EncodeWav(const PcmSound& sound);
// Parses a WAV file's bytes; unknown chunks are skipped.
WavDecodeResult DecodeWav(std::span<const std::uint8_t> bytes);

}  // namespace engine
