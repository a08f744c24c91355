/*
 * Resamples a sound by stepping through its input at the given ratio and blending the two nearest
 * frames, so pitch and length change together while the sample rate stays.
 */
#include "platform/audio/PcmPitch.h"

#include <algorithm>
#include <cmath>

namespace engine {

// 12 gives 2, -12 gives 0.5 and 0 gives 1.
double SemitoneRatio(double semitones) { return std::pow(2.0, semitones / 12.0); }

PcmSound Repitch(const PcmSound& sound, double ratio) {
    const std::size_t frames = sound.FrameCount();
    // Written as a negation so that a NaN ratio is caught too.
    if (!(ratio > 0.0) || frames == 0 || sound.channels <= 0) return sound;
    const auto channels = static_cast<std::size_t>(sound.channels);
    // Output frame i reads the input at i * ratio, for as long as that lies within the input.
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / ratio));
    PcmSound out;
    out.sampleRate = sound.sampleRate;
    out.channels = sound.channels;
    out.samples.resize(outFrames * channels);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * ratio;
        const auto a = std::min(static_cast<std::size_t>(at), frames - 1);
        // Past the last frame both neighbours are that frame, so its value is held.
        const std::size_t b = std::min(a + 1, frames - 1);
        const double t = at - static_cast<double>(a);
        for (std::size_t c = 0; c < channels; ++c) {
            const double s = (1.0 - t) * sound.samples[a * channels + c] + t * sound.samples[b * channels + c];
            out.samples[i * channels + c] = static_cast<std::int16_t>(std::lround(std::clamp(s, -32768.0, 32767.0)));
        }
    }
    return out;
}

}  // namespace engine
