#pragma once
// The game's sound clips, synthesised. Each function returns the finished 16-bit PCM clip;
// the file name (without ".wav") is the sound's id in the game's sound list.

#include <string>
#include <vector>

#include "platform/audio/WavCodec.h"

namespace synth {

constexpr int kSampleRate = 44100;

// A soft rising blip, about 0.12 s, mono; peak -6 dBFS because several may sound at once.
engine::PcmSound MakeBallOut();
// A bright rising arpeggio ending on a held chord, about 1.2 s, mono; peak -3 dBFS.
engine::PcmSound MakeLevelComplete();
// A calm 24-second stereo loop (80 beats per minute, eight bars of four chords) whose end runs
// seamlessly into its start; peak -6 dBFS, soft and low-passed for playing under the game.
engine::PcmSound MakeMusic();
// A short wooden tick, about 0.04 s, mono; peak -6 dBFS.
engine::PcmSound MakeButtonClick();

struct NamedSound {
    std::string fileName;  // "ball-out.wav"
    engine::PcmSound (*make)();
};

// Every clip the game uses, in a fixed order.
const std::vector<NamedSound>& AllGameSounds();

// dBFS to a linear peak (e.g. -6 -> 0.501).
double DecibelsToPeak(double dbfs);

}  // namespace synth
