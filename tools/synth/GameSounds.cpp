#include "tools/synth/GameSounds.h"

#include <cmath>

#include "tools/synth/SynthMath.h"

namespace synth {

double DecibelsToPeak(double dbfs) { return std::pow(10.0, dbfs / 20.0); }

engine::PcmSound MakeBallOut() {
    Buffer b = MakeBuffer(kSampleRate, 1, 0.12);
    // A round sine with a little second harmonic, gliding up a fifth: reads as "pop" not "beep".
    Note blip;
    blip.start = 0.0;
    blip.length = 0.12;
    blip.frequency = 620.0;
    blip.endFrequency = 930.0;
    blip.attack = 0.004;
    blip.decay = 0.04;
    blip.release = 0.02;
    blip.harmonics = {1.0, 0.18, 0.05};
    AddNote(b, blip);
    LowPass(b, 4000.0);
    Normalize(b, DecibelsToPeak(-6.0));
    return ToPcm(b);
}

engine::PcmSound MakeLevelComplete() {
    Buffer b = MakeBuffer(kSampleRate, 1, 1.2);
    // C major arpeggio up two octaves (C5 E5 G5 C6 E6), then a held C6-E6-G6 chord.
    const int arpeggio[] = {72, 76, 79, 84, 88};
    const std::vector<double> bell = {1.0, 0.35, 0.12, 0.05};
    double t = 0.0;
    for (int note : arpeggio) {
        Note n;
        n.start = t;
        n.length = 0.45;
        n.frequency = NoteFrequency(note);
        n.attack = 0.004;
        n.decay = 0.16;
        n.release = 0.05;
        n.gain = 0.6;
        n.harmonics = bell;
        AddNote(b, n);
        t += 0.09;
    }
    for (int note : {84, 88, 91}) {
        Note n;
        n.start = t;
        n.length = 1.2 - t;
        n.frequency = NoteFrequency(note);
        n.attack = 0.01;
        n.decay = 0.35;
        n.release = 0.12;
        n.gain = 0.4;
        n.harmonics = bell;
        AddNote(b, n);
    }
    LowPass(b, 7000.0);
    Normalize(b, DecibelsToPeak(-3.0));
    return ToPcm(b);
}

engine::PcmSound MakeMusic() {
    constexpr double beat = 60.0 / 80.0;  // seconds
    constexpr int beatsPerChord = 8;      // two bars of four
    // I - vi - IV - V in C, each as (bass root, three chord tones around middle C).
    struct Chord {
        int bass;
        int tones[3];
    };
    const Chord chords[] = {{36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    const double length = beat * beatsPerChord * 4;  // 24 s
    Buffer b = MakeBuffer(kSampleRate, 2, length);

    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        const double chordStart = c * beatsPerChord * beat;
        const double chordLength = beatsPerChord * beat;
        // Pad: soft triangle chord swelling in and overlapping the next chord a little.
        for (int i = 0; i < 3; ++i) {
            Note pad;
            pad.start = chordStart;
            pad.length = chordLength + 0.6;
            pad.frequency = NoteFrequency(chord.tones[i]);
            pad.attack = 0.9;
            pad.decay = 0.0;
            pad.release = 1.2;
            pad.gain = 0.10;
            pad.triangle = true;
            pad.pan = (i - 1) * 0.4;
            AddNote(b, pad, true);
        }
        // Bass: the root on the first and fifth beat.
        for (int k : {0, 4}) {
            Note bass;
            bass.start = chordStart + k * beat;
            bass.length = beat * 3.5;
            bass.frequency = NoteFrequency(chord.bass);
            bass.attack = 0.02;
            bass.decay = 1.2;
            bass.release = 0.3;
            bass.gain = 0.30;
            bass.harmonics = {1.0, 0.25};
            AddNote(b, bass, true);
        }
        // Plucked arpeggio in eighth notes, an octave up, panned left and right in turn.
        const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int step = 0; step < beatsPerChord * 2; ++step) {
            Note pluck;
            pluck.start = chordStart + step * beat / 2.0;
            pluck.length = beat * 1.5;
            const int tone = chord.tones[pattern[step % 8]] + 12;
            pluck.frequency = NoteFrequency(tone);
            pluck.attack = 0.006;
            pluck.decay = 0.25;
            pluck.release = 0.2;
            pluck.gain = step % 4 == 0 ? 0.16 : 0.11;
            pluck.harmonics = {1.0, 0.2, 0.06};
            pluck.pan = step % 2 == 0 ? -0.35 : 0.35;
            AddNote(b, pluck, true);
        }
    }
    LowPass(b, 3200.0, true);
    Normalize(b, DecibelsToPeak(-6.0));
    return ToPcm(b);
}

engine::PcmSound MakeButtonClick() {
    Buffer b = MakeBuffer(kSampleRate, 1, 0.04);
    Note tick;
    tick.length = 0.04;
    tick.frequency = 1800.0;
    tick.endFrequency = 1200.0;
    tick.attack = 0.0008;
    tick.decay = 0.006;
    tick.release = 0.01;
    tick.harmonics = {1.0, 0.3};
    AddNote(b, tick);
    AddNoise(b, 0.0, 0.012, 0.25, 0.002, 12345u);
    LowPass(b, 6000.0);
    Normalize(b, DecibelsToPeak(-6.0));
    return ToPcm(b);
}

const std::vector<NamedSound>& AllGameSounds() {
    static const std::vector<NamedSound> sounds = {
        {"ball-out.wav", &MakeBallOut},
        {"level-complete.wav", &MakeLevelComplete},
        {"music.wav", &MakeMusic},
        {"button-click.wav", &MakeButtonClick},
    };
    return sounds;
}

}  // namespace synth
