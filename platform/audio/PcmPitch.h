#pragma once
// Pitch by resampling, for an output that cannot change a voice's playback rate (SDL_mixer): the
// sound played `ratio` times as fast sounds that much higher (2 is an octave up) and lasts
// 1 / ratio as long. Pure functions; samples are read by linear interpolation, each channel apart.

#include "platform/audio/WavCodec.h"

namespace engine {

// The playback-rate ratio of a shift by `semitones` (12 to the octave; negative goes down).
double SemitoneRatio(double semitones);

// `sound` at `ratio` times its rate, at the same sample rate and channel count. A ratio that is
// not positive, or a sound without frames, gives the sound unchanged.
PcmSound Repitch(const PcmSound& sound, double ratio);

}  // namespace engine
